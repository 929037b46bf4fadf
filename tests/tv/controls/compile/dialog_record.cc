// Compiled by the tests only: with LEGAL the record is trivially copyable and the call
// compiles; without, a record holding a std::string does not.
#include <memory>
#include <string>

#include "tv/cp437.h"
#include "tv/program.h"

using tv::operator""_cp;

#ifdef LEGAL
struct TRecord {
    char name[8];
};
#else
struct TRecord {
    std::string name;
};
#endif

int main() {
    TRecord record{};
    return tv::TProgram::application->ExecuteDialog(std::make_unique<tv::TDialog>(tv::TRect(0, 0, 10, 5), ""_cp), &record);
}
