#pragma once
// Runs the built quorvex-cli as a separate process: arguments in, standard output, standard
// error and the exit status out.

#include <string>
#include <vector>

#include "TempDir.h"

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

/// quorvex-cli started with a pipe to its standard input and one from its standard output, for a
/// test that talks with it as another program would: a line written, its answer read, the next
/// line written. Standard error goes to a file. A read that has waited a minute fails the test
/// rather than hang it; that guard is all the time it measures.
class CCliCoprocess {
public:
    /// Starts quorvex-cli with args. The input pipe holds strFirstInput (less than the pipe's
    /// 64 KiB) before the program starts; bNonBlockingInput leaves the program's end of it
    /// non-blocking (not on Windows), so that its reads fail with EAGAIN when the pipe is empty but
    /// still open.
    explicit CCliCoprocess(const std::vector<std::string>& args,
                           const std::string& strFirstInput = "", bool bNonBlockingInput = false);
    /// Closes the input and ends the program if it is still running.
    ~CCliCoprocess();
    CCliCoprocess(const CCliCoprocess&) = delete;
    CCliCoprocess& operator=(const CCliCoprocess&) = delete;

    bool Started() const { return m_bStarted; }
    /// Writes text to the program's standard input; false when it cannot.
    bool Write(const std::string& text);
    /// The next line of its standard output with its "\n"; what came before the output ended,
    /// or before the guard ran out (the test then fails), without one.
    std::string ReadLine();
    /// Closes its standard input: the end of its input.
    void CloseInput();
    /// Reads the rest of its output, waits for it to end and gives the run: its status, its
    /// standard error and the output that ReadLine has not given out.
    CliRun Finish();

private:
    bool ReadMore();   // false at the end of the output or when the guard runs out
    int WaitForEnd();  // its exit status, once it has ended; ended first when the guard ran out

    bool m_bStarted = false;
    bool m_bEnded = false;
    bool m_bGuardRanOut = false;
    CTempDir m_dir;         // holds standard error
    std::string m_pending;  // read from the output, not yet given out
#ifdef _WIN32
    void* m_hInput = nullptr;
    void* m_hOutput = nullptr;
    void* m_hProcess = nullptr;
#else
    int m_fdInput = -1;
    int m_fdOutput = -1;
    int m_pid = -1;
#endif
};
