/*
 * Runs a command through popen with stderr sent into the same pipe, collecting all its text and,
 * when it exited normally, its exit status.
 */
#include "CommandRun.h"

#include <sys/wait.h>
#include <cstdio>

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
