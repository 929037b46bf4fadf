/*
 * Hands input from a test thread to the program's thread and keeps the two in step through one
 * mutex, one condition variable and a count of waits. The program's thread blocks in WaitInput,
 * which delivers a queued event, runs a function or moves the virtual clock. Push, Advance and
 * Call leave such work, notify, and block in AwaitWait until the program has used it up and waits
 * again. Finish and Shutdown set flags that end the waits.
 */
#include "tv/headless/backend.h"

#include <ctime>

namespace tv {

// A limited wait runs out in virtual time only: with timeoutMs 50 and nothing queued it blocks
// until the clock gets there. A negative timeout has no deadline.
bool THeadlessBackend::WaitInput(TEvent& event, int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) ++frames_;
    const bool limited = timeoutMs >= 0;
    const uint64_t deadline = now_ + static_cast<uint64_t>(limited ? timeoutMs : 0);
    while (true) {
        if (shutdown_) throw TShutdown{};
        if (call_) {
            std::function<void()> fn = std::move(call_);
            // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
            // The lock must go before fn runs, because fn may open a modal loop that enters
            // WaitInput again.
            call_ = nullptr;
            lock.unlock();
            fn();
            return false;  // the program idles and waits again, showing what fn did
        }
        if (!queue_.empty()) {
            event = queue_.front();
            queue_.pop_front();
            Consumed(event);
            return true;
        }
        if (limited && now_ >= deadline) return false;
        // Time moves to the deadline or to target_, whichever comes first. From 0, with 50 ms
        // timeouts and Advance(120), the first two waits return at 50 and 100; the third stops at
        // 120 and blocks.
        if (target_ > now_) {
            if (limited && deadline <= target_) {
                now_ = deadline;
                return false;
            }
            now_ = target_;
            continue;
        }
        waiting_ = true;
        ++waits_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return shutdown_ || call_ || !queue_.empty() || target_ > now_; });
        waiting_ = false;
    }
}

// The buttons follow the events as the program takes them, not as they are pushed. WaitInput calls
// this with mutex_ held.
void THeadlessBackend::Consumed(const TEvent& event) {
    if (event.what == evMouseDown) buttons_ |= event.mouse.buttons;
    if (event.what == evMouseUp) buttons_ = static_cast<uint8_t>(buttons_ & ~event.mouse.buttons);
}

TVideoKind THeadlessBackend::VideoKind() {
    std::lock_guard lock(mutex_);
    return videoKind_;
}

bool THeadlessBackend::HasRgbColours() {
    std::lock_guard lock(mutex_);
    return rgbColours_;
}

void THeadlessBackend::SetRgbColours(const uint8_t (&rgb)[16][3]) {
    std::lock_guard lock(mutex_);
    TColourCall call;
    for (size_t i = 0; i < 16; ++i) call.rgb[i] = {rgb[i][0], rgb[i][1], rgb[i][2]};
    colourCalls_.push_back(call);
}

void THeadlessBackend::ResetRgbColours() {
    std::lock_guard lock(mutex_);
    colourCalls_.push_back({.reset = true});
}

void THeadlessBackend::SetDisplay(TVideoKind kind, bool rgbColours) {
    std::lock_guard lock(mutex_);
    videoKind_ = kind;
    rgbColours_ = rgbColours;
}

std::vector<THeadlessBackend::TColourCall> THeadlessBackend::ColourCalls() {
    std::lock_guard lock(mutex_);
    return colourCalls_;
}

uint64_t THeadlessBackend::NowMs() {
    std::lock_guard lock(mutex_);
    return now_;
}

std::tm THeadlessBackend::LocalTime() {
    std::time_t seconds;
    {
        std::lock_guard lock(mutex_);
        seconds = static_cast<std::time_t>(now_ / 1000);
    }
    std::tm start{};
    start.tm_year = 2026 - 1900;
    // tm_mon counts from 0. timegm and gmtime_r work in UTC, so the machine's time zone has no
    // effect.
    start.tm_mon = 11;
    start.tm_mday = 22;
    start.tm_hour = 10;
    std::time_t t = timegm(&start) + seconds;
    std::tm result{};
    gmtime_r(&t, &result);
    return result;
}

void THeadlessBackend::Flush(const TScreenBuffer&) {
    std::lock_guard lock(mutex_);
    ++frames_;
}

void THeadlessBackend::Sleep(int ms) {
    std::lock_guard lock(mutex_);
    ++frames_;
    if (shutdown_) throw TShutdown{};
    if (ms > 0) now_ += static_cast<uint64_t>(ms);
}

void THeadlessBackend::Bell() {
    std::lock_guard lock(mutex_);
    ++bells_;
}

bool THeadlessBackend::KeyWaiting() {
    std::lock_guard lock(mutex_);
    for (const TEvent& e : queue_)
        if (e.what == evKeyDown) return true;
    return false;
}

bool THeadlessBackend::MouseButtonDown() {
    std::lock_guard lock(mutex_);
    return (buttons_ & mbLeftButton) != 0;
}

// waiting_ stays true until the program's thread has really woken, so the higher count is what
// tells a new wait from the one just interrupted. finished_ covers a program that ends instead of
// waiting.
void THeadlessBackend::AwaitWait(std::unique_lock<std::mutex>& lock, uint64_t waitsBefore) {
    changed_.wait(lock, [&] {
        return finished_ || (waiting_ && waits_ > waitsBefore && queue_.empty() && !call_ && now_ >= target_);
    });
}

void THeadlessBackend::Push(const TEvent& event) { Push(std::vector<TEvent>{event}); }

void THeadlessBackend::Push(const std::vector<TEvent>& events) {
    std::unique_lock lock(mutex_);
    if (finished_) return;
    uint64_t before = waits_;
    queue_.insert(queue_.end(), events.begin(), events.end());
    changed_.notify_all();
    AwaitWait(lock, before);
}

void THeadlessBackend::Advance(int ms) {
    if (ms <= 0) return;
    std::unique_lock lock(mutex_);
    if (finished_) return;
    uint64_t before = waits_;
    target_ = now_ + static_cast<uint64_t>(ms);
    changed_.notify_all();
    AwaitWait(lock, before);
}

// An exception thrown by fn leaves through the program's WaitInput, not through this call.
void THeadlessBackend::Call(std::function<void()> fn) {
    std::unique_lock lock(mutex_);
    if (finished_) return;
    uint64_t before = waits_;
    call_ = std::move(fn);
    changed_.notify_all();
    AwaitWait(lock, before);
}

void THeadlessBackend::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    AwaitWait(lock, 0);
}

void THeadlessBackend::Finish(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = error;
    changed_.notify_all();
}

void THeadlessBackend::Shutdown() {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
    changed_.notify_all();
}

int THeadlessBackend::Bells() {
    std::lock_guard lock(mutex_);
    return bells_;
}

int THeadlessBackend::Frames() {
    std::lock_guard lock(mutex_);
    return frames_;
}

bool THeadlessBackend::Finished() {
    std::lock_guard lock(mutex_);
    return finished_;
}

// Clearing error_ keeps later driver calls from throwing the same exception again.
std::exception_ptr THeadlessBackend::TakeError() {
    std::lock_guard lock(mutex_);
    std::exception_ptr e = error_;
    error_ = nullptr;
    return e;
}

}  // namespace tv
