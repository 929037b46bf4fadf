#pragma once

namespace tv {

// Run-time checks of how the framework is used (a lost event, a dialog record of the wrong
// size): on in debug builds and whenever the tests are built, off in a plain release build.
#if defined(LEXOMAT_CHECKS) || !defined(NDEBUG)
inline constexpr bool kRunTimeChecks = true;
#else
inline constexpr bool kRunTimeChecks = false;
#endif

}  // namespace tv
