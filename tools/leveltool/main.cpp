// leveltool: the command line over the level tool's sub-commands.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/leveltool/Commands.h"

namespace {

// Writes to stderr even when help was asked for, so standard output carries only what a command
// prints.
void usage() {
    std::fputs(
        "usage: leveltool COMMAND ARGS...\n"
        "  check FILE             report every problem of every level line as FILE:LINE: message\n"
        "  solve LINE-OR-FILE     print a one-stroke answer path for a level line, or for every line of a file\n"
        "  stats ARGS...          level statistics\n"
        "  generate ARGS...       make level lines\n"
        "  code FILE N            print the share code of level N (from 1) of FILE\n"
        "  decode CODE            print the level line of a share code\n"
        "  daily YYYY-MM-DD [DAYS]  print the level line of that date's daily puzzle (DAYS: each of that many\n"
        "                         days from it, as \"YYYY-MM-DD LINE\")\n",
        stderr);
}

}  // namespace

// The chosen command's return value becomes the exit code of the process. A missing or unknown
// command gives 2, the same code that stats returns for wrong arguments.
int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const std::string command = argv[1];
    // Drops the program and command names, so each command sees its own arguments from index 0.
    // The argc test above must come first: with argc 1 the range would end before it starts. With
    // argc 2 it is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check") return leveltool::runCheck(args);
    if (command == "solve") return leveltool::runSolve(args);
    if (command == "stats") return leveltool::runStats(args);
    if (command == "generate") return leveltool::runGenerate(args);
    if (command == "code") return leveltool::runCode(args);
    if (command == "decode") return leveltool::runDecode(args);
    if (command == "daily") return leveltool::runDaily(args);
    // Help that was asked for counts as success.
    if (command == "help" || command == "--help" || command == "-h") {
        usage();
        return 0;
    }
    std::fprintf(stderr, "leveltool: unknown command \"%s\"\n", command.c_str());
    usage();
    return 2;
}
