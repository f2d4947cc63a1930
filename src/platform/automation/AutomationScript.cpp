/*
 * Turns script text into a list of commands, each with its verb, arguments and line number. Load
 * reads the file and passes its text to Parse, which splits every line with Tokenize and checks
 * the first word against the verb list. The first error rejects the whole script, so nothing runs
 * from one with a misspelt verb near its end. Arguments are not checked here.
 */
#include "platform/automation/AutomationScript.h"

#include <fstream>
#include <sstream>

#include "platform/engine/DataFile.h"

namespace Engine {
namespace {
// A new verb needs an entry here as well as a branch in AutomationRunner::Execute; without the
// entry, Parse refuses it.
const char* kVerbs[] = {"load", "frames", "seconds", "wait-until", "assert", "set", "delete", "flush", "print",
                        "hold", "release", "press", "axis", "key", "click", "screenshot", "screen", "timescale",
                        "clock", "service", "quit", "pause-app", "resume-app", "focus"};
}

bool AutomationScript::IsKnownVerb(const std::string& verb) {
    for (const char* v : kVerbs)
        if (verb == v) return true;
    return false;
}

// Quotes and '#' are special only at the start of a word: a#b is one word, and ab"c d" splits into
// ab"c and d". A closing quote ends its word, so "a"b gives two. An empty pair of quotes yields an
// empty word, which lets a script pass an empty value. Carriage returns count as blanks, so CRLF
// files work.
bool AutomationScript::Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') { closed = true; break; }
                // Any other escaped character stands for itself. A backslash that ends the line is
                // kept, and the text is then reported as unterminated.
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e;  // \" \\ and \n
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        out.push_back(word);
    }
    return true;
}

std::optional<AutomationScript> AutomationScript::Parse(const std::string& source, const std::string& label,
                                                        std::string& error) {
    AutomationScript script;
    script.mLabel = label;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so messages give the line's place in the file.
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(line, words, why)) {
            error = label + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        if (words.empty()) continue;
        if (!IsKnownVerb(words[0])) {
            error = label + ":" + std::to_string(number) + ": unknown command '" + words[0] + "'";
            return std::nullopt;
        }
        ScriptCommand cmd;
        cmd.line = number;
        cmd.text = line;
        cmd.verb = words[0];
        cmd.args.assign(words.begin() + 1, words.end());
        script.mCommands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::Load(const std::string& file, std::string& error) {
    std::string text;
    try {
        // The path also serves as the label, so later errors begin with the file's name.
        text = DataFile::ReadText(file, file);
    } catch (const DataError& e) {
        error = std::string(e.what()) + " (cannot read the script)";
        return std::nullopt;
    }
    return Parse(text, file, error);
}

}  // namespace Engine
