// The zorvan program: the desktop client.
#include <cstdio>
#include <string>

#include "app/AppOptions.h"
#include "app/DesktopProgram.h"

// Parses the command line, then prints the usage to stdout (exit code 0), reports a bad option on
// stderr (exit code 2), or runs the program and returns its result as the exit code.
int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    switch (ParseAppOptions(argc, argv, &options, &error)) {
    case AppOptionsResult::kHelp:
        std::fputs(AppOptionsUsage(argv[0]).c_str(), stdout);
        return 0;
    case AppOptionsResult::kBad:
        std::fprintf(stderr, "zorvan: %s\nTry 'zorvan --help' for the options.\n", error.c_str());
        return 2;
    case AppOptionsResult::kRun:
        break;
    }
    return RunDesktopProgram(options);
}
