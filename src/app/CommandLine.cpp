/*
 * Reads the client's flags into a `CommandLine`, checking screen sizes and window scales as it
 * goes. Parsing stops at the first bad argument and puts the reason in `error`. `usage` builds the
 * help text from the defaults in force when it is called.
 */
#include "app/CommandLine.h"

#include "kit/foundation/Paths.h"
#include "net/ServerHosts.h"

#include <charconv>

namespace {

// The whole text must be digits: "667x1" leaves characters unread and fails. Empty text fails to
// parse, and a leading '-' gives a value that is not positive.
bool positiveSide(std::string_view text, int& side) {
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), side);
    return failure == std::errc() && end == text.data() + text.size() && side > 0 && side <= 10000 && !text.empty() &&
           text.front() != '+';
}

// The bounds checked by `readScale` and quoted in its error message.
constexpr double kLeastScale = 0.25;
constexpr double kMostScale = 4;

}  // namespace

std::optional<double> CommandLine::readScale(const std::string& text) {
    double scale = 0;
    // The fixed format rejects exponent forms such as "1e0". The negated range test also rejects
    // NaN, which fails both comparisons.
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), scale, std::chars_format::fixed);
    if (failure != std::errc() || end != text.data() + text.size() || !(scale >= kLeastScale && scale <= kMostScale))
        return std::nullopt;
    return scale;
}

bool CommandLine::readScreenSize(const std::string& text, int& width, int& height) {
    // The split is at the first 'x': "375x667" gives 375 and 667, while "x667" fails on its empty
    // width.
    size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    int w = 0, h = 0;
    if (!positiveSide(std::string_view(text).substr(0, cross), w) ||
        !positiveSide(std::string_view(text).substr(cross + 1), h))
        return false;
    // The outputs are written only once both sides are valid, so on failure the caller's values
    // are left untouched.
    width = w;
    height = h;
    return true;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        // Only flags that start with "--" are split at '=': "--scale=1.5" gives the flag "--scale"
        // and the value "1.5", whereas "-h=x" stays whole and is reported as unknown.
        if (size_t equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
            inlineValue = flag.substr(equals + 1);
            flag.resize(equals);
        }
        // Without an inline value, the next argument is taken as the value whatever it looks like,
        // so "--api-host --headless" uses "--headless" as the host. An empty value is refused
        // either way.
        auto value = [&](std::optional<std::string>& into) {
            if (inlineValue) {
                into = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                into = arguments[++i];
            } else {
                // `flag` has already lost its "=..." part, so the message names only the flag.
                error = flag + " needs a value";
                return false;
            }
            if (into->empty()) {
                error = flag + " needs a value";
                return false;
            }
            return true;
        };
        auto noValue = [&](bool& into) {
            if (inlineValue) {
                error = flag + " takes no value";
                return false;
            }
            into = true;
            return true;
        };
        bool ok = false;
        if (flag == "--api-host") {
            ok = value(line.apiHost);
        } else if (flag == "--data-dir") {
            ok = value(line.dataDirectory);
        } else if (flag == "--screen") {
            int w = 0, h = 0;
            ok = value(line.screen);
            if (ok && !readScreenSize(*line.screen, w, h)) {
                error = "--screen wants WIDTHxHEIGHT in points, for example 375x667";
                ok = false;
            }
        } else if (flag == "--scale") {
            std::optional<std::string> text;
            ok = value(text);
            // The parsed scale is assigned inside the test, so a rejected text leaves `scale`
            // empty just before parsing fails.
            if (ok && !(line.scale = readScale(*text))) {
                error = "--scale wants pixels per point from 0.25 to 4, for example 1.5";
                ok = false;
            }
        } else if (flag == "--photo-dir") {
            ok = value(line.photoDirectory);
        } else if (flag == "--headless") {
            ok = noValue(line.headless);
        } else if (flag == "--automation") {
            ok = noValue(line.automation);
        } else if (flag == "--help" || flag == "-h") {
            ok = noValue(line.help);
        } else {
            // The whole argument, including any "=value", is quoted.
            error = "unknown argument: " + arguments[i];
        }
        // A repeated flag is not an error: the later value overwrites the earlier one.
        if (!ok) return std::nullopt;
    }
    return line;
}

// The defaults are read at call time, so the text shows the API host and data directory that the
// environment gives now.
std::string CommandLine::usage(const std::string& program) {
    return "usage: " + program +
           " [--api-host URL] [--data-dir DIR] [--screen WxH] [--scale S] [--photo-dir DIR] [--headless]\n"
           "       [--automation] [--help]\n"
           "  --api-host URL   the shop's API host (default: " +
           ServerHosts::apiHost() +
           ", from $SHOP_API_HOST when set)\n"
           "  --data-dir DIR   where the client keeps its store (the first-launch guide is shown once per\n"
           "                   data directory), documents and caches (default: " +
           kit::Paths::defaultDataDirectory().string() +
           ",\n"
           "                   from $XDG_DATA_HOME when set)\n"
           "  --screen WxH     screen size in points (default 375x667)\n"
           "  --scale S        pixels per point of the window, 0.25 to 4 (default: the largest of 2, 1.5,\n"
           "                   1, 0.75 and 0.5 at which the window fits the display's usable area;\n"
           "                   snapshots are written at 2 whatever the window's scale)\n"
           "  --photo-dir DIR  the pictures the photo library offers when a screen asks for a photo\n"
           "  --headless       run without a window\n"
           "  --automation     read commands on stdin, answer JSON lines on stdout\n"
           "                   (dump, tap TEXT|#ID, find TEXT|#ID, type TEXT, erase N, return, scroll DX DY,\n"
           "                    drag X Y DX DY, pull, wait SECONDS, snapshot FILE, tab N, back, open URL,\n"
           "                    foreground, background, quit; scroll moves the content as the wheel does,\n"
           "                    README.md has the rest)\n"
           "  --help           show this text\n";
}
