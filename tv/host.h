#pragma once

#include <cstdint>
#include <memory>

namespace tv {

class TView;

// What the views below the program ask of it without depending on it. The running program
// installs itself as current for its lifetime.
class TViewHost {
public:
    static TViewHost* current;  // nullptr while no program runs

    // The top of the program's view tree.
    virtual const TView* RootView() const = 0;
    // A pending event or a key waits.
    virtual bool InputWaiting() = 0;
    // Keeps a view that took itself out until no handler of it can still run.
    virtual void DestroyLater(std::unique_ptr<TView> view) = 0;
    // The help context of the view running modally (or of the focused window).
    virtual uint16_t CurrentHelpCtx() = 0;

protected:
    ~TViewHost() = default;
};

}  // namespace tv
