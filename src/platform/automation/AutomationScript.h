#pragma once
// The automation script: a line-based language that drives the game headlessly (load a
// scene, advance time, press inputs, click UI, read and set the store, assert, take
// screenshots). The language is described in docs/automation.md.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct ScriptCommand {
    int line = 0;                   // 1-based line in the script file
    std::string text;               // the line as written (for messages)
    std::string verb;               // first word: "load", "assert", "frames", ...
    std::vector<std::string> args;  // the other words; quoted strings unquoted
};

class AutomationScript {
public:
    // Splits `source` into commands. Blank lines and '#' comments are skipped. On a syntax
    // error (an unterminated quote, an unknown verb) returns nothing and sets `error` to
    // "<label>:<line>: <what>".
    static std::optional<AutomationScript> Parse(const std::string& source, const std::string& label, std::string& error);
    static std::optional<AutomationScript> Load(const std::string& file, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return mCommands; }
    const std::string& label() const { return mLabel; }

    // Splits one line into words; double-quoted words may hold spaces and \" \\ \n escapes.
    static bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error);
    static bool IsKnownVerb(const std::string& verb);

private:
    std::string mLabel;
    std::vector<ScriptCommand> mCommands;
};

}  // namespace Engine
