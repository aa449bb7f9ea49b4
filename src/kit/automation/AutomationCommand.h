#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// One line of the automation console, checked before anything is done with it.
struct AutomationCommand {
    enum class Kind {
        Dump,        // dump
        Tap,         // tap TEXT        (text = TEXT)
        TapId,       // tap #ID         (text = ID)
        Find,        // find TEXT       (text = TEXT): where tap TEXT would land, without tapping
        FindId,      // find #ID        (text = ID)
        Type,        // type TEXT       (text = TEXT)
        Erase,       // erase N         (the keyboard's delete key, N times: count = N)
        Return,      // return          (the keyboard's return key)
        Scroll,      // scroll DX DY    (the content moves by DX, DY: a wheel, not a finger)
        Drag,        // drag X Y DX DY
        Pull,        // pull
        Wait,        // wait SECONDS
        Snapshot,    // snapshot FILE   (text = FILE)
        Tab,         // tab N
        Back,        // back
        Open,        // open URL        (text = URL)
        Foreground,  // foreground
        Background,  // background
        Quit,        // quit
    };

    // The longest wait one command may ask for; a longer one would stall the console.
    static constexpr double kMaxWaitSeconds = 600;
    // The longest line read as a command; a longer one is refused whole.
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    Kind kind = Kind::Dump;
    std::string text;
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    double seconds = 0;
    int index = 0;
    int count = 0;

    // Reads one line; on a malformed line returns nothing and puts the reason in `error`.
    // Text arguments are the rest of the line after the first space, kept byte for byte
    // (a trailing carriage return is dropped). The reason may hold bytes of the line that are
    // not valid UTF-8.
    static std::optional<AutomationCommand> parse(std::string_view line, std::string& error);
};

}  // namespace kit
