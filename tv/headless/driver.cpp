/*
 * Runs a program on its own thread and lets a test feed it and read its screen. Input calls end in
 * Push, Advance or Call of the headless back end, which return when the program waits again or has
 * ended; then whatever escaped the program is rethrown. The getters read Screen() without a lock,
 * relying on the program's thread being blocked or finished by then. Ownership of the back end
 * goes to SetBackend while backend_ stays a plain pointer, so the thread is joined before
 * ReleaseBackend.
 */
#include "tv/headless/driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "tv/backend.h"
#include "tv/cp437.h"
#include "tv/headless/backend.h"
#include "tv/keys.h"
#include "tv/screen.h"

namespace tv {

// Columns from kWidth on are left out, so a line can hold fewer glyphs than r is wide. A glyph may
// take several bytes, so byte positions in a line are not columns.
std::string Picture(const TScreenBuffer& screen, const TRect& r) {
    std::string picture;
    for (int y = r.a.y; y < r.b.y; ++y) {
        for (int x = r.a.x; x < r.b.x && x < TScreenBuffer::kWidth; ++x) picture += Cp437Glyph(screen.At(x, y).ch);
        picture += '\n';
    }
    return picture;
}

std::string ColourMap(const TScreenBuffer& screen, const TRect& r, const std::map<uint8_t, char>& legend) {
    std::string map;
    for (int y = r.a.y; y < r.b.y; ++y) {
        for (int x = r.a.x; x < r.b.x && x < TScreenBuffer::kWidth; ++x) {
            auto it = legend.find(screen.At(x, y).attr);
            map += it == legend.end() ? '?' : it->second;
        }
        map += '\n';
    }
    return map;
}

TTestDriver::TTestDriver(std::function<void()> body) {
    auto backend = std::make_unique<THeadlessBackend>();
    backend_ = backend.get();
    // The screen is reset and the back end installed before the thread starts, as body may use
    // both at once.
    Screen() = TScreenBuffer{};
    SetBackend(std::move(backend));
    thread_ = std::thread([this, body = std::move(body)] {
        std::exception_ptr error;
        // An exception leaving a std::thread's function would terminate the process. TShutdown
        // counts as a normal end; anything else is kept for the test thread.
        try {
            body();
        } catch (const TShutdown&) {
        } catch (...) {
            error = std::current_exception();
        }
        // Needed on every path: without it the test thread would wait forever for a program that
        // has ended.
        backend_->Finish(error);
    });
    backend_->WaitUntilIdle();
    // The destructor does not run when a constructor throws, so the cleanup is done here.
    // Destroying a thread that is still joinable would call std::terminate.
    if (std::exception_ptr error = backend_->TakeError()) {
        thread_.join();
        ReleaseBackend();
        std::rethrow_exception(error);
    }
}

TTestDriver::~TTestDriver() {
    // Shutdown has to come before join, since the program may be blocked in WaitInput.
    backend_->Shutdown();
    thread_.join();
    if (std::exception_ptr error = backend_->TakeError()) {
        // Nobody is left to rethrow it to: the test must not pass silently.
        try {
            // Rethrowing locally is how the message inside an exception_ptr is reached.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the program under test ended with an exception: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "the program under test ended with an exception\n");
        }
        std::abort();
    }
    ReleaseBackend();
}

void TTestDriver::RethrowError() {
    if (std::exception_ptr error = backend_->TakeError()) std::rethrow_exception(error);
}

void TTestDriver::Send(const TEvent& event) {
    backend_->Push(event);
    RethrowError();
}

void TTestDriver::Press(uint16_t keyCode, uint8_t shift) { Send(TEvent::Key(keyCode, shift)); }

void TTestDriver::Alt(char letter) { Press(AltCode(letter)); }

// Each character is pushed separately, so the program handles one and waits again before the next
// arrives. TypeAhead queues them all first.
void TTestDriver::Type(std::string_view utf8) {
    for (char c : Utf8ToCp437(utf8)) Press(CharKeyCode(static_cast<uint8_t>(c)));
}

void TTestDriver::TypeAhead(std::string_view utf8) {
    std::vector<uint16_t> keyCodes;
    for (char c : Utf8ToCp437(utf8)) keyCodes.push_back(CharKeyCode(static_cast<uint8_t>(c)));
    PressAhead(keyCodes);
}

void TTestDriver::PressAhead(const std::vector<uint16_t>& keyCodes) {
    std::vector<TEvent> keys;
    for (uint16_t keyCode : keyCodes) keys.push_back(TEvent::Key(keyCode));
    backend_->Push(keys);
    RethrowError();
}

void TTestDriver::Mouse(uint16_t what, TPoint where, uint8_t buttons, int8_t wheel) {
    TEvent e;
    e.what = what;
    e.mouse.where = where;
    e.mouse.buttons = buttons;
    e.mouse.wheel = wheel;
    Send(e);
}

void TTestDriver::MouseDown(int x, int y, uint8_t button) { Mouse(evMouseDown, {x, y}, button); }
void TTestDriver::MouseMove(int x, int y) { Mouse(evMouseMove, {x, y}, 0); }
void TTestDriver::MouseUp(int x, int y, uint8_t button) { Mouse(evMouseUp, {x, y}, button); }

void TTestDriver::Click(int x, int y, uint8_t button) {
    MouseDown(x, y, button);
    MouseUp(x, y, button);
}

// No Advance lies between the clicks, so the virtual clock stands still unless the program itself
// sleeps.
void TTestDriver::DoubleClick(int x, int y) {
    Click(x, y);
    Click(x, y);
}

// Each step moves both coordinates by at most one cell: from (2,2) to (5,3) the moves go to (3,3),
// (4,3) and (5,3). Equal points give a press and a release without a move. The moves carry no
// button bits.
void TTestDriver::Drag(TPoint from, TPoint to) {
    MouseDown(from.x, from.y);
    TPoint p = from;
    while (p != to) {
        p.x += (to.x > p.x) - (to.x < p.x);
        p.y += (to.y > p.y) - (to.y < p.y);
        MouseMove(p.x, p.y);
    }
    MouseUp(to.x, to.y);
}

void TTestDriver::Wheel(int x, int y, int8_t direction) { Mouse(evMouseWheel, {x, y}, 0, direction); }

void TTestDriver::Advance(int ms) {
    backend_->Advance(ms);
    RethrowError();
}

void TTestDriver::Call(std::function<void()> fn) {
    backend_->Call(std::move(fn));
    RethrowError();
}

std::string TTestDriver::Row(int y) const { return Text(0, y, TScreenBuffer::kWidth); }

// Stops at the right edge: on an 80-column screen, x 75 with length 10 gives 5 glyphs.
std::string TTestDriver::Text(int x, int y, int length) const {
    std::string text;
    for (int i = x; i < x + length && i < TScreenBuffer::kWidth; ++i) text += Cp437Glyph(Char(i, y));
    return text;
}

uint8_t TTestDriver::Char(int x, int y) const { return Screen().At(x, y).ch; }
uint8_t TTestDriver::Attr(int x, int y) const { return Screen().At(x, y).attr; }
TPoint TTestDriver::Cursor() const { return Screen().cursor; }
bool TTestDriver::CursorVisible() const { return Screen().cursorVisible; }
bool TTestDriver::CursorBlock() const { return Screen().cursorBlock; }
int TTestDriver::Bells() const { return backend_->Bells(); }
int TTestDriver::Frames() const { return backend_->Frames(); }
bool TTestDriver::Finished() const { return backend_->Finished(); }

// The member hides the free function of the same name, hence the qualified call.
std::string TTestDriver::Picture(const TRect& r) const { return tv::Picture(Screen(), r); }

std::string TTestDriver::ColourMap(const TRect& r, const std::map<uint8_t, char>& legend) const {
    return tv::ColourMap(Screen(), r, legend);
}

std::string TTestDriver::Dump() const {
    std::string all;
    for (int y = 0; y < TScreenBuffer::kHeight; ++y) all += Row(y) + "\n";
    return all;
}

}  // namespace tv
