#pragma once

#include <optional>
#include <string>
#include <vector>

// The client program's command line:
//   --api-host URL   the shop's API host (else SHOP_API_HOST, else the loopback sandbox)
//   --data-dir DIR   where the store and the Documents folder live
//   --screen WxH     the screen size in points (375x667 by default)
//   --photo-dir DIR  the pictures the image picker's library offers
//   --scale S        pixels per point of the desktop window (else the largest that fits)
//   --headless       no window
//   --automation     line commands on stdin, JSON answers on stdout
//   --help           usage, then exit
// Flags may also be written --flag=VALUE.
class CommandLine {
public:
    std::optional<std::string> apiHost;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> screen;  // "WxH", checked
    std::optional<std::string> photoDirectory;
    std::optional<double> scale;  // checked
    bool headless = false;
    bool automation = false;
    bool help = false;

    // Reads the arguments after the program name; on a bad one answers nothing and puts the
    // reason in `error`.
    static std::optional<CommandLine> parse(const std::vector<std::string>& arguments, std::string& error);
    // The flags with the defaults in force now: the data directory and API host used when no
    // flag names them.
    static std::string usage(const std::string& program);
    // Reads "WxH" into positive whole points no larger than 10000; false for anything else.
    static bool readScreenSize(const std::string& text, int& width, int& height);
    // Reads a window scale: a plain decimal number from 0.25 to 4 pixels per point.
    static std::optional<double> readScale(const std::string& text);
};
