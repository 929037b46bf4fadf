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

    const std::vector<std::unique_ptr<TView>>& Children() const { return children_; }
    TView* First() const;  // the one in front, or nullptr
    TView* Current() const { return current_; }
    void ForEach(const std::function<void(TView*)>& action);
    TView* FirstThat(const std::function<bool(TView*)>& test);

    // Focus.
    void SetCurrent(TView* view, bool normalSelect = true);
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);
    void ResetCurrent();

    // Events: focused events go through the pre-process, focused and post-process
    // phases; positional ones to the frontmost child under the mouse; broadcasts to all.
    void HandleEvent(TEvent& event) override;
    TPhase phase = TPhase::Focused;

    // Modal execution: runs a nested event loop on view until EndModal.
    uint16_t ExecView(TView* view);
    uint16_t Execute() override;
    void EndModal(uint16_t command);
    virtual void EventError(TEvent& event);

    void Draw() override;
    void Redraw();  // draws the children only
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;

    // Dialog data: the children's records one after another, in insertion order.
    size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

protected:
    uint16_t endState_ = 0;

private:
    std::vector<std::unique_ptr<TView>> children_;
    TView* current_ = nullptr;
};

}  // namespace tv
