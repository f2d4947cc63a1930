/*
 * Reads the arguments in one pass from left to right into a CommandLine, and builds the usage
 * text. The first bad argument ends the pass: its message goes into the error field, nothing is
 * printed here, and options read before it keep their values. A caller therefore has to look at
 * error before it uses the other fields.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// The whole text must be one number in T's range: "12x" stops at the x, so ptr falls short of end,
// and empty or overflowing text sets ec. A minus is read only for signed types, so "-1" fails for
// the unsigned seed.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string CommandLine::Usage(const std::vector<std::string>& samples) {
    std::string text = "usage: stickduo [--headless] [--data-dir DIR] [--seed N] [--scene NAME] [--frames N]\n"
                       "                [--script FILE] [--remote-config FILE] [--assets DIR] [--sample NAME]\n"
                       "                [--renderer auto|software|gpu] [--record-ghost FILE] [--check-scenes] [--help]\n";
    if (!samples.empty()) {
        text += "samples:";
        for (size_t i = 0; i < samples.size(); ++i) text += (i == 0 ? " " : ", ") + samples[i];
        text += "\n";
    }
    return text;
}

CommandLine CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own ++i lands on the next option: for "--seed 7"
        // at the start, i goes from 0 to 1, then to 2. The next argument is taken as it stands,
        // even one that begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                cl.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") cl.headless = true;
        else if (a == "--check-scenes") cl.checkScenes = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--data-dir") { if (!value(cl.dataDir)) break; }
        else if (a == "--scene") { if (!value(cl.scene)) break; }
        else if (a == "--script") { if (!value(cl.script)) break; }
        else if (a == "--remote-config") { if (!value(cl.remoteConfig)) break; }
        else if (a == "--record-ghost") { if (!value(cl.recordGhost)) break; }
        else if (a == "--assets") { if (!value(cl.assets)) break; }
        else if (a == "--sample") { if (!value(cl.sample)) break; }
        else if (a == "--renderer") {
            if (!value(cl.renderer)) break;
            if (cl.renderer != "auto" && cl.renderer != "software" && cl.renderer != "gpu") {
                cl.error = "--renderer takes auto, software or gpu, got '" + cl.renderer + "'";
                break;
            }
        } else if (a == "--seed") {
            if (!value(v)) break;
            uint64_t n = 0;
            if (!ParseNumber(v, n)) { cl.error = "--seed needs a whole number, got '" + v + "'"; break; }
            cl.seed = n;
        } else if (a == "--frames") {
            if (!value(v)) break;
            int n = 0;
            // An int may parse as negative, hence the second test; 0 is accepted.
            if (!ParseNumber(v, n) || n < 0) { cl.error = "--frames needs a whole number of 0 or more, got '" + v + "'"; break; }
            cl.frames = n;
        } else {
            cl.error = "unknown option '" + a + "'";
            break;
        }
    }
    return cl;
}
