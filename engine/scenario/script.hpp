#pragma once
// A scenario script: one command a line, `#` starts a comment, arguments are
// words or JSON values (strings in double quotes, arrays in brackets).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::scenario {

struct Command {
    int line = 0;
    std::string name;
    /// Each argument as written: a bare word, or the JSON text of a string or array.
    std::vector<std::string> args;
};

/// "<file>:<line>: <reason>"; the runner exits with code 2 for it.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& reason);
};

/// Splits a script into commands. Throws ScriptError for an unterminated
/// string or array.
std::vector<Command> parseScript(const std::string& text, const std::string& file);
std::vector<Command> readScript(const std::filesystem::path& file);

/// A bare word or JSON string argument as plain text ("\"A B\"" -> "A B").
std::string unquote(const std::string& arg);

}  // namespace engine::scenario
