#pragma once

#include <string>

// What a program run from a test's command line did: its exit status (-1 when it did not exit,
// or could not start) and all it wrote.
struct CommandRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs `command` through the shell, its standard error joined to its output.
CommandRun runCommand(const std::string& command);
