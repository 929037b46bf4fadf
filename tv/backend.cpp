#include "tv/backend.h"

#include <stdexcept>

namespace tv {

namespace {

// The running program's back end and screen: the framework's designed shared state.
struct TDisplay {
    std::unique_ptr<TBackend> backend;
    TScreenBuffer screen;
};

TDisplay& Display() {
    static TDisplay display;
    return display;
}

}  // namespace

TBackend& Backend() {
    if (!Display().backend) throw std::logic_error("no back end installed");
    return *Display().backend;
}

bool HasBackend() { return Display().backend != nullptr; }

void SetBackend(std::unique_ptr<TBackend> backend) { Display().backend = std::move(backend); }

std::unique_ptr<TBackend> ReleaseBackend() { return std::move(Display().backend); }

TScreenBuffer& Screen() { return Display().screen; }

}  // namespace tv
