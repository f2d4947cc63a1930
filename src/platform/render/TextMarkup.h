#pragma once
// The rich-text markup of labels: "<color=#RRGGBBAA>text</color>" (or #RRGGBB, or a
// few names: white, black, red, green, blue, yellow, orange, grey) colours a part of a
// text; colours nest. A tag that is not one of these, or is malformed, stays in the
// text as written. Newlines ("\n") split lines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace Engine {

class TextMarkup {
public:
    struct Run {
        std::string text;  // no newlines
        Color color;
    };
    using Line = std::vector<Run>;

    // Lines of runs; `base` colours text outside any tag. Plain text (markup off) gives
    // one run a line. Empty runs are dropped, so an empty line is an empty list.
    static std::vector<Line> Parse(std::string_view text, Color base, bool markup = true);
    // The text without its tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace Engine
