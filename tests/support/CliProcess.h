#pragma once
// Runs the built quorvex-cli as a separate process: arguments in, standard output, standard
// error and the exit status out.

#include <string>
#include <vector>

/// What one run of quorvex-cli left behind.
struct CliRun {
    int nStatus = -1;
    std::string strOut;
    std::string strErr;
};

/// Input that is empty at once: "/dev/null", or "NUL" on Windows.
extern const char* const kNoInput;

/// Runs quorvex-cli with args, its standard input read from inputPath. Its standard output is
/// read back into strOut, unless outputPath names where it goes instead (a file, or a device
/// such as /dev/full). Files rather than pipes carry the streams, so that a large input or
/// output cannot deadlock.
CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& inputPath = kNoInput,
                     const std::string& outputPath = "");

/// The bytes of a file; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
