// leveltool generate: random levels from a seed, and the whole campaign.
#include <iostream>

#include "tools/leveltool/Commands.h"

namespace leveltool {

int runGenerate(const std::vector<std::string>& args) {
    (void)args;
    std::cerr << "leveltool generate: not built yet\n";
    return 1;
}

}  // namespace leveltool
