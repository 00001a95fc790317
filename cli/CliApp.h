#pragma once

#include <iosfwd>

/// Where a command reads and writes, and the exit status it leaves; passed to every command.
struct CliContext {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    int nStatus = 0;
    bool bOutputFailed = false;  // a write to `out` failed and was reported; write no more
};

/// Exit status for every refused invocation or input: unknown option, bad value, bad batch line.
inline constexpr int kCliUsageError = 2;

/// Parses the command line and runs the chosen command; returns the process exit status.
int RunQuorvexCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                  std::ostream& err);
