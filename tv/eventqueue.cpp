/*
 * Waits for back end input no longer than the next auto-repeat allows, and makes up an evMouseAuto
 * when that wait runs out with a button held. Track records position, buttons and press times from
 * each raw event, and the next call to Next relies on them.
 */
#include "tv/eventqueue.h"

#include <algorithm>

#include "tv/backend.h"

namespace tv {

void TEventQueue::Track(TEvent& event, uint64_t now) {
    switch (event.what) {
        case evMouseDown: {
            // A press that completed a double click cannot start another: of three quick presses
            // at 0, 300 and 600 ms, just the second is marked, as 8 ticks are 439 ms.
            bool doubleClick = !lastWasDouble_ && event.mouse.buttons == lastDownButtons_ &&
                               event.mouse.where == lastDownWhere_ && now - lastDownMs_ <= TicksToMs(DoubleDelay);
            event.mouse.doubleClick = doubleClick;
            lastWasDouble_ = doubleClick;
            lastDownMs_ = now;
            lastDownWhere_ = event.mouse.where;
            lastDownButtons_ = event.mouse.buttons;
            buttons_ |= event.mouse.buttons;
            where_ = event.mouse.where;
            nextAutoMs_ = now + TicksToMs(RepeatDelay);
            break;
        }
        case evMouseUp:
            // A release that names no button counts as the release of all.
            buttons_ = event.mouse.buttons != 0 ? static_cast<uint8_t>(buttons_ & ~event.mouse.buttons) : 0;
            where_ = event.mouse.where;
            break;
        case evMouseMove:
            where_ = event.mouse.where;
            event.mouse.buttons = buttons_;
            break;
        case evMouseWheel: where_ = event.mouse.where; break;
        default: break;
    }
}

bool TEventQueue::Next(TEvent& event, int timeoutMs) {
    TBackend& backend = Backend();
    uint64_t now = backend.NowMs();
    bool autoDue = false;
    int wait = timeoutMs;
    if (buttons_ != 0) {
        int untilAuto = nextAutoMs_ > now ? static_cast<int>(nextAutoMs_ - now) : 0;
        // The repeat shortens the wait only if it falls due before the caller's own timeout.
        if (timeoutMs < 0 || untilAuto < timeoutMs) {
            wait = untilAuto;
            autoDue = true;
        }
    }
    TEvent raw;
    if (backend.WaitInput(raw, wait)) {
        event = raw;
        Track(event, backend.NowMs());
        return true;
    }
    now = backend.NowMs();
    if (!autoDue || buttons_ == 0 || now < nextAutoMs_) return false;
    nextAutoMs_ = now + TicksToMs(1);
    event = TEvent{};
    event.what = evMouseAuto;
    event.mouse.where = where_;
    event.mouse.buttons = buttons_;
    return true;
}

}  // namespace tv
