#pragma once
// The level tool's sub-commands; each returns the process exit status.
#include <string>
#include <vector>

namespace leveltool {

int runCheck(const std::vector<std::string>& args);
int runSolve(const std::vector<std::string>& args);
int runStats(const std::vector<std::string>& args);
int runGenerate(const std::vector<std::string>& args);
int runCode(const std::vector<std::string>& args);
int runDecode(const std::vector<std::string>& args);
int runDaily(const std::vector<std::string>& args);

}  // namespace leveltool
