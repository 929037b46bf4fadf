// lexomat_helpc SOURCE OUTPUT: compiles the help source (UTF-8) into the help file.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/helpc/helpcompiler.h"

// Exits with 0 on success, 1 when reading, compiling or writing fails, and 2 on a wrong call.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: lexomat_helpc QUELLE AUSGABE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": kann nicht gelesen werden\n";
        return 1;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        // Compiling finishes before the output is opened, so a faulty source leaves an existing
        // help file untouched.
        std::string bytes = helpc::WriteHelpFile(helpc::ParseHelpSource(text, argv[1]));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write error still shows in the test below and the
        // partial file is removed.
        out.close();
        if (!out) {
            std::cerr << argv[2] << ": kann nicht geschrieben werden\n";
            std::remove(argv[2]);
            return 1;
        }
    } catch (const helpc::CompileError& e) {
        std::cerr << e.what();
        return 1;
    }
    return 0;
}
