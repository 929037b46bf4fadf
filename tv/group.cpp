/*
 * Owns a list of child views, ordered back to front, and passes drawing, state, data and events on
 * to them. Drawing walks the list from the back, while searches such as the mouse hit test start
 * at the front. One child may be current: it holds the selection, and the focus whenever the group
 * itself has it. ExecView runs a child modally by letting that child's own Execute loop fetch
 * events until EndModal sets a result that Valid accepts.
 */
#include "tv/group.h"

#include <algorithm>

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable;
    // The group takes every event class because it relays them; each child's own mask filters them
    // in Dispatch.
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    current_ = nullptr;
    // Front to back, each child already detached so that it calls back into nothing.
    while (!children_.empty()) {
        std::unique_ptr<TView> child = std::move(children_.back());
        children_.pop_back();
        child->owner = nullptr;
    }
}

// Compares addresses without following the pointer, so it can also be asked about a view that may
// no longer exist.
int TGroup::IndexOf(const TView* view) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == view) return static_cast<int>(i);
    return -1;
}

void TGroup::InsertView(std::unique_ptr<TView> view, TView* target) {
    if (!view) return;
    TView* raw = view.get();
    raw->owner = this;
    if (raw->options & ofCenterX) raw->origin.x = (size.x - raw->size.x) / 2;
    if (raw->options & ofCenterY) raw->origin.y = (size.y - raw->size.y) / 2;
    // With a target the view goes in at its index, directly behind it; a null or foreign target
    // puts it in front of all.
    int at = target ? IndexOf(target) : -1;
    if (at < 0) children_.push_back(std::move(view));
    else children_.insert(children_.begin() + at, std::move(view));
    if (state & sfActive) raw->SetState(sfActive, true);
    // The frontmost selectable view becomes current, which is the new one if it went in front,
    // unless a visible modal view holds on to the focus.
    if (raw->GetState(sfVisible) && (raw->options & ofSelectable) != 0) ResetCurrent();
    if (!raw->GetState(sfVisible)) return;
    // A shadow falls outside the view's own bounds, so redrawing the view alone would not be
    // enough.
    if (raw->GetState(sfShadow)) DrawView();
    else raw->DrawView();
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
    int at = IndexOf(view);
    if (at < 0) return nullptr;
    bool wasCurrent = current_ == view;
    if (wasCurrent) {
        // The states are dropped while the view still has its owner, focus before selection, the
        // reverse of how SetCurrent grants them.
        if (GetState(sfFocused)) view->SetState(sfFocused, false);
        view->SetState(sfSelected, false);
        current_ = nullptr;
    }
    std::unique_ptr<TView> taken = std::move(children_[static_cast<size_t>(at)]);
    children_.erase(children_.begin() + at);
    taken->owner = nullptr;
    // Runs after the erase, so the view being removed cannot be chosen again.
    if (current_ == nullptr && wasCurrent) ResetCurrent();
    if (taken->GetState(sfVisible)) DrawView();
    return taken;
}

// The returned pointer is dropped at once, which deletes the view. A view that is not a child here
// is left alone.
void TGroup::Destroy(TView* view) { Remove(view); }

void TGroup::BringToFront(TView* view) {
    int at = IndexOf(view);
    if (at < 0 || at == static_cast<int>(children_.size()) - 1) return;
    std::unique_ptr<TView> moved = std::move(children_[static_cast<size_t>(at)]);
    children_.erase(children_.begin() + at);
    // Only the order changes: owner and current_ stay as they were, so this does not move the
    // focus.
    children_.push_back(std::move(moved));
    if (view->GetState(sfVisible)) DrawView();
}

TView* TGroup::First() const { return children_.empty() ? nullptr : children_.back().get(); }

namespace {

// The children at this moment: handlers may insert or remove views while the group walks them.
std::vector<TView*> Snapshot(const std::vector<std::unique_ptr<TView>>& children) {
    std::vector<TView*> views;
    views.reserve(children.size());
    for (const auto& c : children) views.push_back(c.get());
    return views;
}

}  // namespace

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    // Views removed by an earlier action are skipped, and views inserted meanwhile are not
    // visited.
    for (TView* v : Snapshot(children_))
        if (IndexOf(v) >= 0) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
    // Walks the live list without a snapshot, so test must not insert or remove children.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (test(it->get())) return it->get();
    return nullptr;
}

// Focus.

void TGroup::SetCurrent(TView* view) {
    if (current_ == view) return;
    TView* old = current_;
    if (old) {
        if (GetState(sfFocused)) old->SetState(sfFocused, false);
        old->SetState(sfSelected, false);
    }
    current_ = view;
    if (view) {
        view->SetState(sfSelected, true);
        if (GetState(sfFocused)) view->SetState(sfFocused, true);
    }
}

namespace {

bool Selectable(TView* v) {
    return (v->state & (sfVisible | sfDisabled)) == sfVisible && (v->options & ofSelectable) != 0;
}

}  // namespace

void TGroup::SelectNext(bool forwards) {
    if (children_.empty()) return;
    int n = static_cast<int>(children_.size());
    // Without a current view the start is chosen so that the first step lands on index 0 going
    // forwards or n - 1 going backwards.
    int start = current_ ? IndexOf(current_) : (forwards ? n - 1 : 0);
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the index from going negative: with three views, one step back from 0
        // gives (-1 + 3) % 3 = 2.
        int i = ((start + (forwards ? step : -step)) % n + n) % n;
        TView* v = children_[static_cast<size_t>(i)].get();
        if (v != current_ && Selectable(v)) {
            v->Select();
            return;
        }
    }
}

bool TGroup::FocusNext(bool forwards) {
    // The current view may refuse to give up the focus, and then nothing changes. True means it
    // was free to move, even if no other view could take it.
    if (current_ && (current_->options & ofValidate) != 0 && !current_->Valid(cmReleasedFocus)) return false;
    SelectNext(forwards);
    return true;
}

void TGroup::ResetCurrent() {
    // A view running modally keeps the focus while other views come and go around it.
    auto modal = [](const TView* v) { return (v->state & (sfModal | sfVisible)) == (sfModal | sfVisible); };
    TView* front = FirstThat(modal);
    if (!front) front = FirstThat(Selectable);
    SetCurrent(front);
}

// Events.

namespace {

void Dispatch(TGroup& group, TView* view, TEvent& event) {
    if (!view) return;
    // Disabled views still receive broadcasts.
    if ((view->state & sfDisabled) != 0 && (event.what & (evMouse | evKeyboard | evCommand)) != 0) return;
    switch (group.phase) {
        case TPhase::PreProcess:
            if ((view->options & ofPreProcess) == 0) return;
            break;
        case TPhase::PostProcess:
            if ((view->options & ofPostProcess) == 0) return;
            break;
        case TPhase::Focused: break;
    }
    // A handler that clears the event sets what to evNothing, which matches no mask, so the
    // remaining calls of the same walk do nothing.
    if (event.what & view->eventMask) view->HandleEvent(event);
}

}  // namespace

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & (evKeyboard | evCommand)) {
        // Keys and commands go first to views that asked for them early, then to the current view,
        // then to those that want the leftovers. Dispatch reads phase to choose among them, so it
        // must be set before each walk.
        phase = TPhase::PreProcess;
        ForEach([&](TView* v) { Dispatch(*this, v, event); });
        phase = TPhase::Focused;
        Dispatch(*this, current_, event);
        phase = TPhase::PostProcess;
        ForEach([&](TView* v) { Dispatch(*this, v, event); });
        phase = TPhase::Focused;
    } else if (event.what & evMouse) {
        phase = TPhase::Focused;
        // Just the frontmost view under the mouse is considered; if it is disabled, no view behind
        // it gets the event.
        Dispatch(*this, FirstThat([&](TView* v) { return v->ContainsMouse(event); }), event);
    } else if (event.what & evBroadcast) {
        phase = TPhase::Focused;
        ForEach([&](TView* v) { Dispatch(*this, v, event); });
    }
}

// Modal execution.

namespace {

// Puts everything ExecView changed back, also while an exception unwinds.
class TModalRun {
public:
    TModalRun(TGroup& group, TView* view) : group_(group), view_(view) {
        // Everything is saved before the first change, as the lines below alter all three values.
        savedOptions_ = view->options;
        savedTop_ = TView::theTopView;
        savedCurrent_ = group.Current();
        TView::theTopView = view;
        // While this bit is off, inserting the view does not trigger ResetCurrent; SetCurrent
        // below makes it current instead.
        view->options &= static_cast<uint16_t>(~ofSelectable);
        view->SetState(sfModal, true);
        if (!view->owner) {
            // The group owns the view for the length of the run only. The destructor releases it
            // undeleted, so the caller keeps ownership.
            group.InsertView(std::unique_ptr<TView>(view), nullptr);
            inserted_ = true;
        }
        group.SetCurrent(view);
    }
    ~TModalRun() {
        // The focus goes straight back, without passing through another view.
        view_->SetState(sfModal, false);
        // A saved view that was null or has been removed meanwhile is not found, and the choice is
        // left to the steps below. Doing this before Remove keeps Remove from treating the modal
        // view as current and picking a replacement.
        if (group_.IndexOf(savedCurrent_) >= 0) group_.SetCurrent(savedCurrent_);
        if (inserted_ && view_->owner == &group_) (void)group_.Remove(view_).release();
        if (group_.Current() == view_) group_.ResetCurrent();
        view_->options = savedOptions_;
        TView::theTopView = savedTop_;
    }
    TModalRun(const TModalRun&) = delete;
    TModalRun& operator=(const TModalRun&) = delete;

private:
    TGroup& group_;
    TView* view_;
    uint16_t savedOptions_ = 0;
    TView* savedTop_ = nullptr;
    TView* savedCurrent_ = nullptr;
    bool inserted_ = false;
};

}  // namespace

uint16_t TGroup::ExecView(TView* view) {
    if (!view) return cmCancel;
    // The destructor of run restores the group after Execute has produced its result.
    TModalRun run(*this, view);
    return view->Execute();
}

uint16_t TGroup::Execute() {
    do {
        // Zero means "still running", so a command of 0 cannot end the loop. If Valid refuses the
        // command, say cmOK with a child that objects, the state is reset and events flow again.
        endState_ = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
            // An event nobody cleared is reported up the chain of owners.
            if (event.what != evNothing) EventError(event);
        } while (endState_ == 0);
    } while (!Valid(endState_));
    return endState_;
}

void TGroup::EndModal(uint16_t command) {
    if (state & sfModal) endState_ = command;
    else TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
    if (owner) owner->EventError(event);
}

// Drawing and state.

void TGroup::Draw() { Redraw(); }

void TGroup::Redraw() {
    // Back to front, so that views in front paint over those behind.
    for (const auto& c : children_)
        if (c->GetState(sfVisible)) c->Draw();
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Must be taken before SetBounds replaces size. Growing from 60x20 to 70x22 gives (10,2),
    // while a pure move gives zero and the children, placed relative to the group, need no change.
    TPoint delta = (bounds.b - bounds.a) - size;
    SetBounds(bounds);
    if (delta == TPoint{0, 0}) return;
    for (const auto& c : children_) {
        TRect r;
        c->CalcBounds(r, delta);
        c->ChangeBounds(r);
    }
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Active and dragging concern every child, but the focus goes to the current one alone; other
    // states stay with the group.
    if (aState & (sfActive | sfDragging))
        for (const auto& c : children_) c->SetState(aState & (sfActive | sfDragging), enable);
    if ((aState & sfFocused) && current_) current_->SetState(sfFocused, enable);
}

bool TGroup::Valid(uint16_t command) {
    // Releasing the focus is a matter for the current view only, whereas any other command needs
    // the consent of all children and stops at the first refusal.
    if (command == cmReleasedFocus)
        return !current_ || (current_->options & ofValidate) == 0 || current_->Valid(command);
    for (const auto& c : children_)
        if (!c->Valid(command)) return false;
    return true;
}

uint16_t TGroup::GetHelpCtx() {
    // The innermost view with a context of its own wins; the group's serves as fallback.
    uint16_t h = current_ ? current_->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
    return h != hcNoContext ? h : TView::GetHelpCtx();
}

size_t TGroup::DataSize() {
    size_t total = 0;
    // Children's data lie end to end in list order: sizes 2, 0 and 4 start at offsets 0, 2 and 2,
    // six bytes in all. GetData and SetData step the same way, so reordering children changes the
    // record's layout.
    for (const auto& c : children_) total += c->DataSize();
    return total;
}

void TGroup::GetData(void* record) {
    // The record must have room for DataSize() bytes, as nothing here checks its length.
    auto* bytes = static_cast<uint8_t*>(record);
    for (const auto& c : children_) {
        c->GetData(bytes);
        bytes += c->DataSize();
    }
}

void TGroup::SetData(const void* record) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    for (const auto& c : children_) {
        c->SetData(bytes);
        bytes += c->DataSize();
    }
}

}  // namespace tv
