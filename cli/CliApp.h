#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>

/// Reads up to n bytes of the input into p as read(2) does: what the input holds now, waiting
/// only while it holds nothing. Returns the count, 0 at the end of the input, -1 on an error
/// with errno set.
using InputReader = std::function<long(char* p, std::size_t n)>;

/// Where a command reads and writes, and the exit status it leaves; passed to every command.
struct CliContext {
    InputReader readInput;
    std::ostream& out;
    std::ostream& err;
    int nStatus = 0;
    bool bOutputFailed = false;  // a write to `out` failed and was reported; write no more
};

/// Exit status for every refused invocation or input: unknown option, bad value, bad batch line.
inline constexpr int kCliUsageError = 2;

/// Parses the command line and runs the chosen command; returns the process exit status.
int RunQuorvexCli(int argc, const char* const* argv, InputReader readInput, std::ostream& out,
                  std::ostream& err);

/// The same with the input taken from a stream (a program's own text, a test's).
int RunQuorvexCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                  std::ostream& err);
