/*
 * Builds the popups that judge an answer from the match and solution held in Run, and runs those
 * that close by themselves. MakeResultPopup picks a layout by mode and, for the quick query, adds
 * three rows with two buttons whose choice stays in selfRight. A timed popup goes through
 * RunTimedPopup instead: a queued cmNoticeStart reaches its HandleEvent, which waits through
 * Linger and ends the modal state.
 */
#include "query/ui/result_popup.h"

#include <string>

#include "help/helpcontexts.h"
#include "query/run.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "tv/backend.h"
#include "tv/controls/button.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr int kWideWidth = 50;
constexpr size_t kLongText = 76;  // longer texts need one more row
constexpr size_t kShortExtras = 40;
constexpr size_t kRuleLength = 43;
constexpr int kQuickExtraRows = 3;

tv::TCpText Rule() { return tv::TCpText::FromBytes(std::string(kRuleLength, '\xC4')); }

std::unique_ptr<TResultPopup> Popup(int width, int height, int row, bool choiceMode = false) {
    auto popup = std::make_unique<TResultPopup>(screen::CentredAcross(width, height, row), choiceMode);
    return popup;
}

void AddText(tv::TDialog& popup, const tv::TRect& bounds, tv::TCpView text) {
    popup.Insert(std::make_unique<tv::TStaticText>(bounds, text));
}

void AddHighlighted(tv::TDialog& popup, const tv::TRect& bounds, tv::TCpView text) {
    popup.Insert(std::make_unique<THighlightedText>(bounds, text));
}

std::unique_ptr<TResultPopup> ShortPopup(tv::TCpView word, int extraRows) {
    auto popup = Popup(15, 5 + extraRows, 8);
    AddText(*popup, tv::TRect(1, 2, 14, 3), tv::Centred(word));
    return popup;
}

std::unique_ptr<TResultPopup> ExtrasPopup(int extraRows) {
    const tv::TCpText extras = tv::TCpText::FromBytes(Run.Match.extraParts);
    const bool longer = extras.size() > kLongText;
    auto popup = Popup(kWideWidth, (longer ? 10 : 9) + extraRows, 4);
    const tv::TCpText heading = tv::Centred("─── RICHTIG ───"_cp) + "\r\r"_cp +
                                tv::Centred("Jedoch ist nicht gespeichert:"_cp) + "\r"_cp + tv::Centred(Rule());
    AddText(*popup, longer ? tv::TRect(2, 2, 48, 6) : tv::TRect(2, 1, 48, 5), heading);
    // Extras of up to 39 characters get a blank row above them, which sets them in the second row
    // of the box; from 40 on the text starts in the first row, as it may need both.
    const tv::TCpText shown = extras.size() < kShortExtras ? "\r"_cp + tv::Centred(extras) : extras;
    AddHighlighted(*popup, longer ? tv::TRect(2, 6, 48, 9) : tv::TRect(2, 5, 48, 7), tv::Centred(shown));
    return popup;
}

std::unique_ptr<TResultPopup> SolutionPopup(TResultMode mode, int extraRows) {
    // MakeResultPopup chooses between the short and the extras popup by this field, so after a
    // solution was shown a Right popup is the short one until the field is filled again.
    Run.Match.extraParts.clear();
    const tv::TCpText solution = tv::TCpText::FromBytes(Run.Solution);
    auto popup = Popup(kWideWidth, (solution.size() > kLongText ? 9 : 8) + extraRows, 5);
    AddText(*popup, tv::TRect(2, 2, 48, 3),
            tv::Centred(mode == TResultMode::Solution ? "Als richtige Lösung ist gespeichert"_cp : "RICHTIG"_cp));
    AddText(*popup, tv::TRect(2, 3, 48, 4), tv::Centred(Rule()));
    // The box is 46 columns wide: 46 characters fit the single row 5, while 47 need a second row
    // and so start one row higher, at 4.
    const tv::TRect bounds = solution.size() >= kLongText ? tv::TRect(2, 4, 48, 7)
                             : solution.size() >= 47      ? tv::TRect(2, 4, 48, 6)
                                                          : tv::TRect(2, 5, 48, 6);
    AddHighlighted(*popup, bounds, tv::Centred(solution));
    return popup;
}

std::unique_ptr<TResultPopup> PartlyRightPopup(int extraRows) {
    auto popup = Popup(52, 7 + extraRows, 4);
    AddText(*popup, tv::TRect(2, 2, 51, 5),
            tv::Centred("─── FALSCH ───"_cp) + "\r\r"_cp +
                tv::Centred("Die Antwort war zum Teil aber bereits richtig!"_cp));
    return popup;
}

void AddJudgeButtons(tv::TDialog& popup) {
    // The buttons fill the two rows above the bottom frame. A quick solution popup of 8 + 3 = 11
    // rows has them in rows 8 and 9, with the frame in row 10.
    const int top = popup.size.y - 3;
    tv::TView* right = popup.Insert(std::make_unique<tv::TButton>(tv::TRect(10, top, 21, top + 2), "~R~ichtig"_cp,
                                                                  screen::cmSelfRight, tv::bfDefault));
    popup.Insert(std::make_unique<tv::TButton>(tv::TRect(29, top, 40, top + 2), "~F~alsch"_cp, screen::cmSelfWrong,
                                               tv::bfNormal));
    // The focus starts on the default button, so Enter alone sets selfRight.
    right->Select();
}

}  // namespace

tv::TPalette THighlightedText::GetPalette() const { return screen::Shell.AltColour ? "\x09" : "\x08"; }

TResultPopup::TResultPopup(const tv::TRect& bounds, bool choiceMode) : TDialog(bounds, ""_cp), choiceMode_(choiceMode) {
    helpCtx = hcQuickQuery;
    options &= static_cast<uint16_t>(~tv::ofSelectable);
    // Leaves out the close box that a dialog has by default.
    flags = tv::wfMove;
}

void TResultPopup::WaitDelay() {
    if (Run.WrongFlag && settings::State.SoundOn) screen::AlarmSound();
    // Linger swallows events instead of dispatching them, so the popup has to be on the screen
    // before it starts.
    DrawView();
    Linger(ResultDelayMs(choiceMode_));
    // Reset even with the sound off, so the alarm belongs to one wrong answer and does not sound
    // again at the next popup.
    Run.WrongFlag = false;
    EndModal(tv::cmOK);
}

void TResultPopup::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evCommand) {
        switch (event.message.command) {
            case screen::cmNoticeStart:
                ClearEvent(event);
                WaitDelay();
                return;
            case screen::cmSelfRight:
            case screen::cmSelfWrong:
                // Both buttons end the popup with cmOK, so the caller can tell them apart by
                // selfRight alone; it stays false if the popup closes in another way.
                selfRight = event.message.command == screen::cmSelfRight;
                ClearEvent(event);
                EndModal(tv::cmOK);
                return;
            default: break;
        }
    }
    TDialog::HandleEvent(event);
}

std::unique_ptr<TResultPopup> MakeResultPopup(TResultMode mode, bool quick) {
    const int extraRows = quick ? kQuickExtraRows : 0;
    std::unique_ptr<TResultPopup> popup;
    // Every mode must set popup, since AddJudgeButtons dereferences it in the quick query.
    switch (mode) {
        case TResultMode::Right:
            popup = Run.Match.extraParts.empty() ? ShortPopup("RICHTIG"_cp, extraRows) : ExtrasPopup(extraRows);
            break;
        case TResultMode::Wrong: popup = ShortPopup("FALSCH"_cp, extraRows); break;
        case TResultMode::Solution:
        case TResultMode::RightWithSolution: popup = SolutionPopup(mode, extraRows); break;
        case TResultMode::PartlyRight: popup = PartlyRightPopup(extraRows); break;
    }
    if (quick) AddJudgeButtons(*popup);
    return popup;
}

std::unique_ptr<TResultPopup> MakeChoicePopup(bool right) {
    // Stands at a fixed place instead of being centred; true selects the multiple-choice delay.
    auto popup = std::make_unique<TResultPopup>(tv::TRect(40, 7, 55, 12), true);
    popup->flags = 0;
    AddText(*popup, tv::TRect(1, 2, 14, 3), tv::Centred(right ? "RICHTIG"_cp : "FALSCH"_cp));
    return popup;
}

void Linger(int ms) {
    tv::TProgram& program = *tv::TProgram::application;
    // The end time is fixed once and the rest worked out anew in each round, because an event
    // wakes the wait early: with 1000 ms and a key after 300, the next wait lasts 700. With 0 the
    // loop is skipped, but pending input is still dropped.
    const uint64_t end = tv::Backend().NowMs() + static_cast<uint64_t>(ms);
    for (uint64_t now = tv::Backend().NowMs(); now < end; now = tv::Backend().NowMs()) {
        tv::TEvent ignored;
        program.WaitForEvent(ignored, static_cast<int>(end - now));
    }
    // Input still queued goes too, so a key typed during the delay cannot answer the next
    // question.
    program.DiscardPendingInput();
}

void RunTimedPopup(std::unique_ptr<TResultPopup> popup) {
    // Queued before the dialog starts, because ExecuteDialog returns only when the popup has
    // ended; the popup's own event loop then fetches the command.
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmNoticeStart));
    tv::TProgram::application->ExecuteDialog(*popup);
}

}  // namespace query
