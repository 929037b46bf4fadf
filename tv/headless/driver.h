#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tv/event.h"
#include "tv/geometry.h"

namespace tv {

class THeadlessBackend;
struct TScreenBuffer;

// The cells of r as UTF-8 lines, each ended by "\n".
std::string Picture(const TScreenBuffer& screen, const TRect& r);
// The attributes of r as lines of letters, one per cell as legend names it ('?' for an
// attribute it does not name).
std::string ColourMap(const TScreenBuffer& screen, const TRect& r, const std::map<uint8_t, char>& legend);

// Runs a program headless for a screen test: scripted keys and mouse events, virtual time,
// the screen read back. Exceptions other than TShutdown that escape the program are thrown
// again on the test thread at the next driver call. Views the test owns and hands to the
// program (dialogs for ExecView) must outlive the driver: declare them before it.
class TTestDriver {
public:
    // Installs the headless back end and runs body on the UI thread (usually: build an
    // application object and call Run()). Returns once the program waits for input.
    explicit TTestDriver(std::function<void()> body);
    ~TTestDriver();  // ends the UI thread (TShutdown), joins it
    TTestDriver(const TTestDriver&) = delete;
    TTestDriver& operator=(const TTestDriver&) = delete;

    // Every input call returns when the program waits for input again.
    void Press(uint16_t keyCode, uint8_t shift = 0);  // kbEnter, kbF10, CharKeyCode('j') ...
    void Alt(char letter);
    void Type(std::string_view utf8);  // each character as a key press (CP437)
    // The keys all waiting at once, as if typed while the program was busy; returns when
    // the program waits again after handling what it takes of them.
    void TypeAhead(std::string_view utf8);
    void PressAhead(const std::vector<uint16_t>& keyCodes);   // kbDown, kbPgDn ...
    void Click(int x, int y, uint8_t button = mbLeftButton);  // screen coords
    void DoubleClick(int x, int y);
    void Drag(TPoint from, TPoint to);  // press, moves cell by cell, release
    void MouseDown(int x, int y, uint8_t button = mbLeftButton);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y, uint8_t button = mbLeftButton);
    void Wheel(int x, int y, int8_t direction);
    void Advance(int ms);  // virtual clock; timers/idle fire as due
    // Runs fn on the UI thread inside the event loop; returns when the program waits for
    // input again (fn may still be inside a modal ExecView).
    void Call(std::function<void()> fn);

    std::string Row(int y) const;                      // the row as UTF-8 (80 glyphs)
    std::string Text(int x, int y, int length) const;  // UTF-8
    uint8_t Char(int x, int y) const;
    uint8_t Attr(int x, int y) const;
    TPoint Cursor() const;
    bool CursorVisible() const;
    bool CursorBlock() const;
    int Bells() const;
    // The frames the program has shown so far (each time it presented the screen).
    int Frames() const;
    bool Finished() const;     // body returned (e.g. Run ended)
    std::string Dump() const;  // whole screen, for failure messages
    // Picture and ColourMap of the program's screen.
    std::string Picture(const TRect& r) const;
    std::string ColourMap(const TRect& r, const std::map<uint8_t, char>& legend) const;

private:
    void Mouse(uint16_t what, TPoint where, uint8_t buttons, int8_t wheel = mwNone);
    void Send(const TEvent& event);
    void RethrowError();

    THeadlessBackend* backend_;
    std::thread thread_;
};

}  // namespace tv
