// The anchor program built as C++: the same source, with the C++ runtime loaded.
#include "boxed_screen.c"
