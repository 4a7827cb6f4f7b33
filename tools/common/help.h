#pragma once
// What every developer command does with --help: it prints what it does, its settings
// with their defaults and an example, and exits 0. Anything it does not understand still
// gets its own clear error.

#include <cstdio>
#include <cstring>

namespace tools {

// True when the one argument asks for help: --help, -h or help.
inline bool AsksForHelp(int argc, char** argv) {
    return argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                         std::strcmp(argv[1], "help") == 0);
}

inline int PrintHelp(const char* text) {
    std::fputs(text, stdout);
    return 0;
}

}  // namespace tools
