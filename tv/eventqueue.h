#pragma once

#include <cstdint>

#include "tv/event.h"

namespace tv {

// The interval of a double click, in timer ticks of 1/18.2 s.
inline uint16_t DoubleDelay = 8;
// Ticks a button is held before evMouseAuto events begin (then one every tick).
inline uint16_t RepeatDelay = 8;

// Milliseconds of a number of timer ticks.
constexpr uint64_t TicksToMs(uint64_t ticks) { return ticks * 10000 / 182; }

// Turns the back end's raw input into the framework's events: marks double clicks and adds
// evMouseAuto events while a button is held.
class TEventQueue {
public:
    // The next event within timeoutMs (negative: no limit); false when none came in time.
    bool Next(TEvent& event, int timeoutMs);

private:
    void Track(TEvent& event, uint64_t now);

    uint8_t buttons_ = 0;
    TPoint where_;
    uint64_t nextAutoMs_ = 0;
    uint64_t lastDownMs_ = 0;
    TPoint lastDownWhere_{-1, -1};
    uint8_t lastDownButtons_ = 0;
    bool lastWasDouble_ = false;
};

}  // namespace tv
