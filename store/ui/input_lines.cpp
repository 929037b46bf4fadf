/*
 * Filters the characters of the shared input lines and gives their keys a meaning within the
 * dialog. Each HandleEvent lets TInputLine take the event first and then looks at what is left of
 * it; a key used here is cleared so that the dialog does not act on it as well. EnterConfirms
 * changes the name, path and number lines, but not the language line.
 */
#include "store/ui/input_lines.h"

#include <string>

#include "screen/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace store {

bool EnterConfirms = false;

namespace {

bool IsLetter(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsDigit(uint8_t ch) { return ch >= '0' && ch <= '9'; }

bool IsKey(const tv::TEvent& event, uint16_t keyCode) {
    return event.what == tv::evKeyDown && event.keyDown.keyCode == keyCode;
}

// Moves the focus of the owner, so a view without an owner does nothing.
void Step(tv::TView& view, int steps) {
    for (int i = 0; i < steps && view.owner != nullptr; ++i) view.owner->SelectNext(true);
}

void Post(tv::TView& view, uint16_t command) { view.PutEvent(tv::TEvent::Command(tv::evCommand, command)); }

}  // namespace

bool TFileNameLine::AcceptsChar(uint8_t ch) const { return IsLetter(ch) || IsDigit(ch) || ch == '-' || ch == '_'; }

void TFileNameLine::HandleEvent(tv::TEvent& event) {
    tv::TInputLine::HandleEvent(event);
    if (IsKey(event, tv::kbEnter)) {
        if (!data.empty()) {
            Step(*this, 1);
            if (EnterConfirms) Post(*this, tv::cmOK);
        }
        // Cleared for an empty line too, so Enter cannot reach the default button without a name.
        ClearEvent(event);
    } else if (IsKey(event, tv::kbUp) && owner != nullptr) {
        owner->SelectNext(false);
        ClearEvent(event);
    }
}

bool TPathLine::AcceptsChar(uint8_t ch) const {
    return IsLetter(ch) || IsDigit(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '/' || ch == '~';
}

void TPathLine::HandleEvent(tv::TEvent& event) {
    tv::TInputLine::HandleEvent(event);
    if (EnterConfirms && IsKey(event, tv::kbDown)) {
        Step(*this, 1);
        ClearEvent(event);
    }
}

bool TNumberLine::AcceptsChar(uint8_t ch) const { return IsDigit(ch); }

void TNumberLine::HandleEvent(tv::TEvent& event) {
    tv::TInputLine::HandleEvent(event);
    // With EnterConfirms, Tab and Enter are left to the dialog.
    if (EnterConfirms || owner == nullptr) return;
    if (IsKey(event, tv::kbTab)) {
        tv::TView* nameLine = owner->FirstThat([](tv::TView* v) { return dynamic_cast<TFileNameLine*>(v) != nullptr; });
        if (nameLine != nullptr) {
            nameLine->Select();
            ClearEvent(event);
        }
    } else if (IsKey(event, tv::kbEnter)) {
        if (!data.empty()) Post(*this, screen::cmCheckedOK);
        ClearEvent(event);
    }
}

TLanguageLine::TLanguageLine(const tv::TRect& bounds, int aMaxLen) : tv::TInputLine(bounds, aMaxLen) {
    // Without this bit the list's cmItemFocused broadcasts would not arrive in HandleEvent.
    eventMask |= tv::evBroadcast;
}

bool TLanguageLine::AcceptsChar(uint8_t ch) const {
    // Byte values of code page 437: "ü" is 129 and "ß" is 225.
    return IsLetter(ch) || (ch >= 128 && ch <= 168) || (ch >= 224 && ch <= 239);
}

void TLanguageLine::HandleEvent(tv::TEvent& event) {
    tv::TInputLine::HandleEvent(event);
    // The focus test keeps a broadcast from overwriting what the user is typing.
    if (event.what == tv::evBroadcast && event.message.command == screen::cmItemFocused && !GetState(tv::sfFocused) &&
        event.message.infoPtr != nullptr) {
        SetText(*static_cast<const std::string*>(event.message.infoPtr));
        DrawView();
    } else if (IsKey(event, tv::kbUp) || IsKey(event, tv::kbDown)) {
        Step(*this, 1);
        ClearEvent(event);
    } else if (IsKey(event, tv::kbTab)) {
        // The first step reaches the language list, the second leaves it.
        Step(*this, 2);
        ClearEvent(event);
    } else if (IsKey(event, tv::kbEnter)) {
        if (!data.empty()) Step(*this, 2);
        ClearEvent(event);
    }
}

}  // namespace store
