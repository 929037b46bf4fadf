/*
 * Shows a notice that closes by itself, driven by commands it posts to itself instead of a timer.
 * RunTimedNotice queues cmNoticeStart before the dialog runs; the notice then notes the time, and
 * Tick waits briefly and posts cmNoticeTick until the time is up. A key or click that ends it is
 * kept in held_ and posted again at the close.
 */
#include "store/ui/timed_notice.h"

#include "screen/commands.h"
#include "screen/message.h"
#include "tv/backend.h"
#include "tv/controls/statictext.h"
#include "tv/program.h"

namespace store {

namespace {

using tv::operator""_cp;

constexpr int kTickMs = 50;
constexpr uint64_t kShownMs = 2500;
constexpr uint64_t kFirstCloseMs = 250;

template <class D>
std::unique_ptr<D> Notice(tv::TCpView text) {
    auto notice = std::make_unique<D>(screen::CentredAcross(50, 5, 7), ""_cp);
    notice->options &= static_cast<uint16_t>(~tv::ofSelectable);
    notice->flags = 0;
    notice->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 2, 48, 4), text));
    return notice;
}

bool EndsNotice(const tv::TEvent& event) {
    return event.what == tv::evKeyDown || (event.what == tv::evMouseDown && (event.mouse.buttons & tv::mbLeftButton));
}

}  // namespace

void TTimedNotice::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evCommand && event.message.command == screen::cmNoticeStart) {
        ClearEvent(event);
        startMs_ = tv::Backend().NowMs();
        // Cleared so that input held by an earlier run cannot close this one.
        held_ = tv::TEvent{};
        Tick();
    } else if (event.what == tv::evCommand && event.message.command == screen::cmNoticeTick) {
        ClearEvent(event);
        Tick();
    }
    tv::TDialog::HandleEvent(event);
}

void TTimedNotice::Tick() {
    tv::TProgram& program = *tv::TProgram::application;
    tv::TEvent input;
    // Once an ending event is held, the tick only sleeps, so further input stays queued for the
    // next view.
    if (held_.what != tv::evNothing) {
        tv::Backend().Sleep(kTickMs);
    } else if (program.WaitForEvent(input, kTickMs) && EndsNotice(input)) {
        held_ = input;
    }
    const uint64_t shown = tv::Backend().NowMs() - startMs_;
    // A key at 100 ms is held until 250 ms have passed; with no input the notice stays for 2500
    // ms.
    if (shown < kShownMs && (held_.what == tv::evNothing || shown < kFirstCloseMs)) {
        program.PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmNoticeTick));
        return;
    }
    if (held_.what != tv::evNothing) program.PutEvent(held_);
    EndModal(tv::cmOK);
}

std::unique_ptr<TTimedNotice> MakeTimedNotice(tv::TCpView text) { return Notice<TTimedNotice>(text); }

std::unique_ptr<tv::TDialog> MakeNoticeDialog(tv::TCpView text) { return Notice<tv::TDialog>(text); }

void RunTimedNotice(std::unique_ptr<TTimedNotice> notice) {
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmNoticeStart));
    tv::TProgram::application->ExecuteDialog(std::move(notice));
}

}  // namespace store
