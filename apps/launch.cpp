// launch PROGRAM [WORD...]: starts PROGRAM with the command line its words make when
// joined by single blanks, exactly as they are written, double quotes included, and
// ends with its exit code. Under Wine a quoted title on Wine's own command line arrives
// with its quotes escaped (\"Minesweeper\"), which no player takes for a title; passed
// through this launcher it arrives as typed:
//   wine launch.exe lusmoor.exe '"Minesweeper"' 2
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: launch PROGRAM [WORD...]\n"
                     "starts PROGRAM with its words joined by blanks as its command line, quotes kept\n"
                     "example: wine launch.exe lusmoor.exe '\"Minesweeper\"' 2\n");
        return 2;
    }
    std::string line = argv[1];
    // The program's own name is quoted when it holds a blank, as Windows expects.
    if (line.find(' ') != std::string::npos) line = "\"" + line + "\"";
    for (int i = 2; i < argc; ++i) line += std::string(" ") + argv[i];

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "launch: cannot start %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}
