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

/// Where the built quorvex-cli is, for a test that copies it elsewhere.
std::string QuorvexCliPath();

#ifndef _WIN32
/// Runs a copy of quorvex-cli at program with args and no input, in the working folder reached
/// from the current one by entering each folder of workingSteps in turn: so a folder deeper than
/// any path can name is reached. A relative program path is taken from that folder.
CliRun RunProgramIn(const std::string& program, const std::vector<std::string>& workingSteps,
                    const std::vector<std::string>& args);
#endif

/// The bytes of a file; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
