/*
 * Turns script text into a list of commands, each with its line number. readScript loads the file
 * and passes its text to parseScript, which cuts each line into tokens with readToken; the first
 * token is the command name and the rest are its arguments. Tokens keep their quotes and brackets,
 * so whoever executes a command decides between parsing an argument as JSON and stripping it with
 * unquote.
 */
#include "engine/scenario/script.hpp"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine::scenario {

ScriptError::ScriptError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, reason)) {}

namespace {

// Reads one argument starting at `i`: a JSON string, a bracketed array
// (nested, with strings inside), or a run of non-space characters.
std::string readToken(const std::string& text, std::size_t& i, const std::string& file, int line) {
    // The caller must pass `i` on a non-space character. On return it stands just past the token.
    const std::size_t begin = i;
    if (text[i] == '"') {
        ++i;
        while (i < text.size() && text[i] != '"') {
            // Steps over the escaped character, so \" does not end the string. A backslash at the
            // very end moves `i` past the text, which the check below reports.
            if (text[i] == '\\') ++i;
            ++i;
        }
        if (i >= text.size()) throw ScriptError(file, line, "unterminated string");
        ++i;
        return text.substr(begin, i - begin);
    }
    if (text[i] == '[') {
        int depth = 0;
        bool inString = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']' && --depth == 0) {
                // Brackets inside strings are not counted, and only the outermost one ends the
                // token: [[1, 2], [3]] is a single argument, spaces included.
                ++i;
                return text.substr(begin, i - begin);
            }
        }
        throw ScriptError(file, line, "unterminated array");
    }
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
        // A JSON string may follow a prefix inside one word: name:"A B".
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\') ++i;
                ++i;
            }
            if (i >= text.size()) throw ScriptError(file, line, "unterminated string");
        }
        ++i;
    }
    return text.substr(begin, i - begin);
}

}  // namespace

std::vector<Command> parseScript(const std::string& text, const std::string& file) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string lineText;
    int lineNumber = 0;
    // Tokens are read within one line, so a string or array cannot continue on the next.
    while (std::getline(in, lineText)) {
        ++lineNumber;
        if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
        Command command;
        command.line = lineNumber;
        std::size_t i = 0;
        std::vector<std::string> tokens;
        while (i < lineText.size()) {
            if (std::isspace(static_cast<unsigned char>(lineText[i]))) {
                ++i;
                continue;
            }
            // Tested only where a token would start: a#b stays one word, and a # inside a string
            // is text.
            if (lineText[i] == '#') break;
            tokens.push_back(readToken(lineText, i, file, lineNumber));
        }
        // Blank and comment lines yield no command but still count, so line numbers match the
        // file.
        if (tokens.empty()) continue;
        command.name = tokens.front();
        command.args.assign(tokens.begin() + 1, tokens.end());
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<Command> readScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string(), 0, "the script cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseScript(buffer.str(), file.string());
}

std::string unquote(const std::string& arg) {
    if (arg.size() >= 2 && arg.front() == '"') {
        try {
            return nlohmann::json::parse(arg).get<std::string>();
        } catch (const nlohmann::json::exception&) {
            // A quoted token that is not valid JSON, such as "\q", comes back as written, quotes
            // included.
            return arg;
        }
    }
    return arg;
}

}  // namespace engine::scenario
