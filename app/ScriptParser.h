// Reading a script: one command a line, checked against the driver's table of commands before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrow {

// One line of a script: the command, its arguments and where it stood.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    // "SOURCE:LINE: what is wrong" for the first bad line; empty when every line is good.
    std::string error;
};

// Reads a whole script: one command a line, `#` starts a comment, blank lines are skipped. Every line is
// checked (the command is known, its arguments are there and of the right kind) before anything runs.
ScriptParse ParseScript(std::string_view text, const std::string& source);

// The checks a command's row uses on its arguments; each returns what is wrong, empty when it is good.
std::string NeedWhole(const std::string& what, const std::string& text, long long low, long long high);
std::string NeedNumber(const std::string& what, const std::string& text);
std::string NeedOneOf(const std::string& what, const std::string& text,
                      const std::vector<std::string>& words);

}  // namespace tarrow
