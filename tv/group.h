#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tv/view.h"

namespace tv {

enum class TPhase { Focused, PreProcess, PostProcess };

// A view made of views. Children are kept back to front: the last one is in front.
class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // Inserts in front of all children and takes ownership; returns the view.
    template <class V>
    V* Insert(std::unique_ptr<V> view) {
        V* raw = view.get();
        InsertView(std::unique_ptr<TView>(std::move(view)), nullptr);
        return raw;
    }
    // Inserts directly behind target (nullptr: in front of all).
    void InsertView(std::unique_ptr<TView> view, TView* target);
    // Takes the view out and gives it back to the caller.
    std::unique_ptr<TView> Remove(TView* view);
    // Removes and destroys it.
    void Destroy(TView* view);
    // Moves a child in front of all others.
    void BringToFront(TView* view);
    // The child's place in the Z-order (0 = backmost), or -1.
    int IndexOf(const TView* view) const;

    const std::vector<std::unique_ptr<TView>>& Children() const { return children_; }
    TView* First() const;  // the one in front, or nullptr
    TView* Current() const { return current_; }
    void ForEach(const std::function<void(TView*)>& action);
    TView* FirstThat(const std::function<bool(TView*)>& test);

    // Focus. Inserting a selectable view makes it current (a window just opened has the
    // focus); a dialog wanting its first control focused selects it or calls SelectNext(true).
    // Forwards is insertion order (Tab), backwards the reverse (Shift-Tab); both wrap.
    void SetCurrent(TView* view);
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);  // like SelectNext, when the current view lets the focus go
    void ResetCurrent();            // the frontmost visible selectable view becomes current

    // Events: focused events go through the pre-process, focused and post-process
    // phases; positional ones to the frontmost child under the mouse; broadcasts to all.
    void HandleEvent(TEvent& event) override;
    TPhase phase = TPhase::Focused;

    // Modal execution: runs a nested event loop on view until EndModal and returns the
    // command. A view without owner is inserted for the run and taken out again afterwards
    // (also when an exception unwinds); the caller keeps ownership.
    uint16_t ExecView(TView* view);
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    virtual void EventError(TEvent& event);

    void Draw() override;
    void Redraw();  // draws the children only
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;

    // Dialog data: the children's records one after another, in insertion order.
    size_t DataSize() override;
    void GetData(void* record) override;
    void SetData(const void* record) override;

protected:
    uint16_t endState_ = 0;

private:
    std::vector<std::unique_ptr<TView>> children_;
    TView* current_ = nullptr;
};

}  // namespace tv
