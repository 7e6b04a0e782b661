// leveltool stats: per-level difficulty table and the curve plot.
#include <iostream>

#include "tools/leveltool/Commands.h"

namespace leveltool {

int runStats(const std::vector<std::string>& args) {
    (void)args;
    std::cerr << "leveltool stats: not built yet\n";
    return 1;
}

}  // namespace leveltool
