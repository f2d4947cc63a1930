/*
 * Splits text into lines of coloured runs in a single pass. Characters gather in `pending` until a
 * newline or an accepted tag flushes them as a run in the colour on top of the stack. The stack
 * outlives line ends, so a colour left open carries on into the next line.
 */
#include "platform/render/TextMarkup.h"

#include <optional>

namespace Engine {
namespace {

std::optional<Color> Named(std::string_view name) {
    struct Entry {
        const char* name;
        Color color;
    };
    static const Entry kNames[] = {
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Entry& e : kNames)
        if (name == e.name) return e.color;
    return std::nullopt;
}

}  // namespace

std::vector<TextMarkup::Line> TextMarkup::Parse(std::string_view text, Color base, bool markup) {
    std::vector<Line> lines(1);
    // The base colour stays at the bottom, since a closing tag pops only above it; back() is
    // therefore always valid.
    std::vector<Color> stack{base};
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) lines.back().push_back({pending, stack.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (ch == '\r') {
            ++i;
            continue;
        }
        if (markup && ch == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    std::string_view value = tag.substr(6);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    std::optional<Color> c = !value.empty() && value.front() == '#' ? Color::FromHex(value) : Named(value);
                    if (c) {
                        // Flushing must come before the stack changes, or the text already
                        // gathered would take the new colour.
                        flush();
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused tag gives up only its "<" here and the scan goes on behind it, so in "<x
        // <color=red>" the inner tag still counts.
        pending.push_back(ch);
        ++i;
    }
    flush();
    return lines;
}

std::string TextMarkup::StripTags(std::string_view text) {
    std::string out;
    for (const Line& line : Parse(text, Color::White())) {
        for (const Run& r : line) out += r.text;
        out.push_back('\n');
    }
    // Each line added a newline, one more than the text had: "a\nb" became "a\nb\n". Parse gives
    // at least one line, so there is one to drop.
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace Engine
