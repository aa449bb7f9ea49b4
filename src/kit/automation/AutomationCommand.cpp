/*
 * Parses one console line into an AutomationCommand, or into an error text. parse splits off the
 * name at the first space. Bare commands may have only spaces after them. Text commands keep the
 * rest of the line as given. Number commands split the rest on spaces and check each word with
 * from_chars. A rejected line puts its reason in error and returns nullopt; unknown names are
 * echoed shortened by quoted.
 */
#include "kit/automation/AutomationCommand.h"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "kit/ui/Utf8.h"

namespace kit {
namespace {

using Kind = AutomationCommand::Kind;

// Commands that take no argument, by name.
const std::map<std::string_view, Kind>& bareCommands() {
    static const std::map<std::string_view, Kind> commands = {
        {"dump", Kind::Dump},
        {"pull", Kind::Pull},
        {"back", Kind::Back},
        {"return", Kind::Return},
        {"quit", Kind::Quit},
        {"foreground", Kind::Foreground},
        {"background", Kind::Background},
    };
    return commands;
}

// from_chars must use up the whole word, so "1.5x" and "+3" fail. isfinite then rejects "inf" and
// "nan", which from_chars accepts.
std::optional<double> finiteNumber(std::string_view word) {
    double value = 0;
    auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (failure != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "3.0" fails because parsing stops at the dot; a value outside the int range fails with
// result_out_of_range.
std::optional<int> wholeNumber(std::string_view word) {
    int value = 0;
    auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (failure != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Only spaces separate words, and runs of them give no empty words: "a  b" gives "a" and "b". A
// tab stays inside its word.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    size_t at = 0;
    while (at < text.size()) {
        size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        found.push_back(text.substr(start, end - start));
        at = end;
    }
    return found;
}

// The command's name as an error repeats it: a line of garbage is not echoed whole.
std::string quoted(std::string_view name) {
    // Counts characters, not bytes: a name of 41 characters or more becomes its first 40 followed
    // by "...".
    constexpr size_t kShown = 40;
    if (utf8::characterCount(name) <= kShown) return std::string(name);
    return utf8::substring(name, 0, kShown) + "...";
}

}  // namespace

std::optional<AutomationCommand> AutomationCommand::parse(std::string_view line, std::string& error) {
    // The limit counts bytes before the carriage return is dropped.
    if (line.size() > kMaxLineBytes) {
        error = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return std::nullopt;
    }
    // Only one trailing carriage return is dropped, so a CRLF line parses like an LF one.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    // Only the first space is removed: "tap  OK" gives the text " OK". A line with no space has an
    // empty rest.
    std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

    AutomationCommand command;
    if (auto bare = bareCommands().find(name); bare != bareCommands().end()) {
        // An empty word list means only spaces follow, so "back " is still accepted.
        if (!words(rest).empty()) {
            error = std::string(name) + " takes no argument";
            return std::nullopt;
        }
        command.kind = bare->second;
        return command;
    }
    if (name == "tap" || name == "find" || name == "type" || name == "snapshot" || name == "open") {
        // "type" may type only spaces, but it still needs a space after the name: "type " has an
        // empty rest and fails, while "type" with two spaces types one space. The other text
        // commands need at least one non-space character.
        if (rest.empty() || (name != "type" && words(rest).empty())) {
            error = std::string(name) + " needs an argument";
            return std::nullopt;
        }
        command.text = std::string(rest);
        const bool looks = name == "tap" || name == "find";
        // Only tap and find read '#'. "tap #OK" becomes TapId with "OK", a lone "#" fails, and
        // "type #x" types the text as is.
        if (looks && rest.front() == '#') {
            if (rest.size() == 1) {
                error = std::string(name) + " # needs an identifier";
                return std::nullopt;
            }
            command.kind = name == "tap" ? Kind::TapId : Kind::FindId;
            command.text = std::string(rest.substr(1));
        } else {
            command.kind = name == "tap"    ? Kind::Tap
                           : name == "find" ? Kind::Find
                           : name == "type" ? Kind::Type
                           : name == "open" ? Kind::Open
                                            : Kind::Snapshot;
        }
        return command;
    }
    auto arguments = words(rest);
    if (name == "scroll") {
        std::optional<double> dx, dy;
        // Exactly two words are needed: with "scroll 10" or "scroll 1 2 3", dx and dy stay empty
        // and the line fails.
        if (arguments.size() == 2) {
            dx = finiteNumber(arguments[0]);
            dy = finiteNumber(arguments[1]);
        }
        if (!dx || !dy) {
            error = "usage: scroll DX DY (numbers)";
            return std::nullopt;
        }
        command.kind = Kind::Scroll;
        command.dx = *dx;
        command.dy = *dy;
        return command;
    }
    if (name == "drag") {
        std::vector<double> numbers;
        // Invalid words are skipped here, and the count check that follows catches them: "drag 1 2
        // 3 x" has four words but only three numbers.
        for (auto word : arguments)
            if (auto number = finiteNumber(word)) numbers.push_back(*number);
        if (arguments.size() != 4 || numbers.size() != 4) {
            error = "usage: drag X Y DX DY (numbers)";
            return std::nullopt;
        }
        command.kind = Kind::Drag;
        command.x = numbers[0];
        command.y = numbers[1];
        command.dx = numbers[2];
        command.dy = numbers[3];
        return command;
    }
    if (name == "wait") {
        std::optional<double> seconds = arguments.size() == 1 ? finiteNumber(arguments[0]) : std::nullopt;
        // Both bounds are inclusive, so "wait 0" and "wait 600" pass.
        if (!seconds || *seconds < 0 || *seconds > kMaxWaitSeconds) {
            error = "usage: wait SECONDS (0 to 600)";
            return std::nullopt;
        }
        command.kind = Kind::Wait;
        command.seconds = *seconds;
        return command;
    }
    // Commands of one whole number: the tab to select, the presses of the delete key.
    if (name == "tab" || name == "erase") {
        const bool tab = name == "tab";
        // A tab index may be 0; "erase 0" fails with "usage: erase N (1 or more)".
        const int least = tab ? 0 : 1;
        std::optional<int> number = arguments.size() == 1 ? wholeNumber(arguments[0]) : std::nullopt;
        if (!number || *number < least) {
            error = "usage: " + std::string(name) + " N (" + std::to_string(least) + " or more)";
            return std::nullopt;
        }
        command.kind = tab ? Kind::Tab : Kind::Erase;
        if (tab)
            command.index = *number;
        else
            command.count = *number;
        return command;
    }
    // An empty name comes from an empty line or a line that starts with a space.
    error = name.empty() ? "empty command" : "unknown command: " + quoted(name);
    return std::nullopt;
}

}  // namespace kit
