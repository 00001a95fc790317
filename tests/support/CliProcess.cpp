/*
 * Starts quorvex-cli as a child process, with CreateProcessW on Windows and posix_spawn elsewhere,
 * and collects its exit status, output and error text. One-shot runs go through Run, which points
 * the child's streams at files and waits for its end; ReadWholeFile then picks the files up. The
 * coprocess instead holds one pipe to the input and one from the output: ReadMore appends what
 * arrives to m_pending, from which ReadLine and Finish take it. When ReadMore waits too long it
 * sets m_bGuardRanOut, which stops their reading loops and makes WaitForEnd kill the child.
 */
#include "CliProcess.h"

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

#ifdef _WIN32
const char* const kNoInput = "NUL";
#else
const char* const kNoInput = "/dev/null";
extern char** environ;
#endif

namespace {

#ifdef _WIN32
// One argument as the C runtime's command-line parser reads it back: quoted, with the
// backslashes before a quote (and before the closing quote) doubled.
std::wstring Quote(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    // Backslashes are held back until the next character shows whether they must be doubled.
    std::size_t nSlashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++nSlashes;
            continue;
        }
        // One backslash before a quote becomes three, 2 * 1 + 1, the last of which escapes the
        // quote; before a letter it stays one.
        quoted.append(c == L'"' ? 2 * nSlashes + 1 : nSlashes, L'\\');
        nSlashes = 0;
        quoted += c;
    }
    // The closing quote comes next: an argument ending in one backslash gets two, so that the
    // quote still closes it.
    quoted.append(2 * nSlashes, L'\\');
    return quoted + L"\"";
}

// A child can inherit the handle, and the caller closes its own copy. Opening for writing empties
// an existing file.
HANDLE OpenInherited(const std::string& path, bool bWrite) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(Utf8ToWide(path).c_str(), bWrite ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         bWrite ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// quorvex-cli and args, each quoted.
std::wstring CommandLine(const std::vector<std::string>& args) {
    std::wstring commandLine = Quote(Utf8ToWide(QUORVEX_CLI_PATH));
    for (const std::string& a : args) commandLine += L" " + Quote(Utf8ToWide(a));
    return commandLine;
}

int WaitForExit(HANDLE hProcess) {
    ::WaitForSingleObject(hProcess, INFINITE);
    DWORD nExit = 0;
    ::GetExitCodeProcess(hProcess, &nExit);
    return static_cast<int>(nExit);
}

// False when the program could not be started.
bool Run(const std::vector<std::string>& args, const std::string& inputPath,
         const std::string& outputPath, const std::string& errorPath, int& nStatus) {
    // CreateProcessW may write into the buffer it is given, so the line is kept in a modifiable
    // string.
    std::wstring commandLine = CommandLine(args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = OpenInherited(inputPath, false);
    startup.hStdOutput = OpenInherited(outputPath, true);
    startup.hStdError = OpenInherited(errorPath, true);
    PROCESS_INFORMATION process{};
    // With no application name given, the program is the first quoted word of the line. TRUE
    // passes the inheritable stream handles on.
    const BOOL bStarted = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                           CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    ::CloseHandle(startup.hStdInput);
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
    if (!bStarted) return false;
    nStatus = WaitForExit(process.hProcess);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return true;
}
#else
// Starts program (quorvex-cli unless told) with args, its streams set by actions; false when it
// cannot be started. A relative program path is taken from the working folder the actions set.
bool Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions,
           pid_t& pid, const std::string& program = QUORVEX_CLI_PATH) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken only once argv is complete, as growing it could move the strings they
    // point into.
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    // posix_spawn returns an error number rather than setting errno, so only 0 means started. It
    // does not search PATH for the program.
    return posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ) == 0;
}

// The exit status; a killed program's is 128 and the signal's number.
int WaitForExit(pid_t pid) {
    int nWait = 0;
    // A signal handled during the wait interrupts it although the child has not ended.
    while (waitpid(pid, &nWait, 0) < 0 && errno == EINTR) {
    }
    // A program killed by SIGKILL, signal 9, gives 137.
    return WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
}

// False when the program could not be started. The program starts in the working folder
// reached by entering each of workingSteps in turn.
bool Run(const std::vector<std::string>& args, const std::string& inputPath,
         const std::string& outputPath, const std::string& errorPath, int& nStatus,
         const std::string& program = QUORVEX_CLI_PATH,
         const std::vector<std::string>& workingSteps = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The child carries out the actions in the order they were added. With the folder changes
    // after the opens, relative stream paths are still taken from the caller's folder.
    for (const std::string& step : workingSteps)
        posix_spawn_file_actions_addchdir_np(&actions, step.c_str());
    pid_t pid = 0;
    const bool bStarted = Spawn(args, actions, pid, program);
    posix_spawn_file_actions_destroy(&actions);
    if (!bStarted) return false;
    nStatus = WaitForExit(pid);
    return true;
}
#endif

}  // namespace

CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& inputPath,
                     const std::string& outputPath) {
    // The stream files lie in this folder, so they are read into run before dir goes out of scope.
    const CTempDir dir;
    const std::string out = outputPath.empty() ? dir.Path() + "out" : outputPath;
    const std::string err = dir.Path() + "err";
    CliRun run;
    if (!Run(args, inputPath, out, err, run.nStatus)) {
        ADD_FAILURE() << "cannot start " << QUORVEX_CLI_PATH;
        return run;
    }
    // A device named as outputPath must not be read back: /dev/full yields zero bytes without end.
    if (outputPath.empty()) run.strOut = ReadWholeFile(out);
    run.strErr = ReadWholeFile(err);
    return run;
}

std::string QuorvexCliPath() {
    return QUORVEX_CLI_PATH;
}

#ifndef _WIN32
CliRun RunProgramIn(const std::string& program, const std::vector<std::string>& workingSteps,
                    const std::vector<std::string>& args) {
    const CTempDir dir;
    CliRun run;
    if (!Run(args, kNoInput, dir.Path() + "out", dir.Path() + "err", run.nStatus, program,
             workingSteps)) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    run.strOut = ReadWholeFile(dir.Path() + "out");
    run.strErr = ReadWholeFile(dir.Path() + "err");
    return run;
}
#endif

std::string ReadWholeFile(const std::string& path) {
    // Through char8_t: a plain std::string path would be read in the Windows code page.
    std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                       std::ios::binary);
    // A file that did not open gives no characters, so the result is an empty string.
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace {
// How long a read of the coprocess's output waits before the test fails instead of hanging.
constexpr int kGuardMilliseconds = 60'000;
}  // namespace

#ifdef _WIN32
CCliCoprocess::CCliCoprocess(const std::vector<std::string>& args, const std::string& strFirstInput,
                             bool /*bNonBlockingInput*/) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE hInRead = nullptr, hInWrite = nullptr, hOutRead = nullptr, hOutWrite = nullptr;
    if (!::CreatePipe(&hInRead, &hInWrite, &inherit, 1 << 16)) return;
    if (!::CreatePipe(&hOutRead, &hOutWrite, &inherit, 1 << 16)) {
        ::CloseHandle(hInRead);
        ::CloseHandle(hInWrite);
        return;
    }
    // Our ends stay here: a copy in the child would keep its input open.
    ::SetHandleInformation(hInWrite, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(hOutRead, HANDLE_FLAG_INHERIT, 0);
    // Stored before the first Write, which uses m_hInput, and so that the destructor closes both
    // even when the start fails.
    m_hInput = hInWrite;
    m_hOutput = hOutRead;
    // Nothing reads the pipe yet, so more text than it can hold would block here for good.
    Write(strFirstInput);

    std::wstring commandLine = CommandLine(args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = hInRead;
    startup.hStdOutput = hOutWrite;
    startup.hStdError = OpenInherited(m_dir.Path() + "err", true);
    PROCESS_INFORMATION process{};
    // The child has its own copies of the pipe ends it uses. Ours are closed right after, because
    // the output is seen to end only once no write handle is left.
    m_bStarted = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                  CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    ::CloseHandle(hInRead);
    ::CloseHandle(hOutWrite);
    ::CloseHandle(startup.hStdError);
    if (!m_bStarted) return;
    ::CloseHandle(process.hThread);
    m_hProcess = process.hProcess;
}

CCliCoprocess::~CCliCoprocess() {
    CloseInput();
    // A child that Finish has not waited for is terminated here, so that none outlives the object.
    if (m_hProcess != nullptr && !m_bEnded) {
        ::TerminateProcess(m_hProcess, 255);
        ::WaitForSingleObject(m_hProcess, INFINITE);
    }
    if (m_hProcess != nullptr) ::CloseHandle(m_hProcess);
    if (m_hOutput != nullptr) ::CloseHandle(m_hOutput);
}

bool CCliCoprocess::Write(const std::string& text) {
    std::size_t nDone = 0;
    // Once the input is closed the loop is skipped, and the result is true only for empty text.
    while (m_hInput != nullptr && nDone < text.size()) {
        DWORD nWritten = 0;
        if (!::WriteFile(m_hInput, text.data() + nDone, static_cast<DWORD>(text.size() - nDone),
                         &nWritten, nullptr))
            return false;
        nDone += nWritten;
    }
    return nDone == text.size();
}

void CCliCoprocess::CloseInput() {
    if (m_hInput != nullptr) ::CloseHandle(m_hInput);
    m_hInput = nullptr;
}

bool CCliCoprocess::ReadMore() {
    // An anonymous pipe cannot be waited on with a time limit: what it holds is asked for.
    for (int nWaited = 0; nWaited < kGuardMilliseconds; nWaited += 5) {
        DWORD nHeld = 0;
        // This fails once the child's end is closed and the pipe is drained, which is the normal
        // end of the output.
        if (!::PeekNamedPipe(m_hOutput, nullptr, 0, nullptr, &nHeld, nullptr)) return false;
        if (nHeld == 0) {
            ::Sleep(5);
            continue;
        }
        char buffer[4096];
        DWORD nRead = 0;
        // Asking for no more than is held keeps ReadFile from blocking. Of 10000 bytes held, this
        // call takes 4096 and later calls the rest.
        if (!::ReadFile(m_hOutput, buffer, std::min<DWORD>(nHeld, sizeof buffer), &nRead,
                        nullptr) ||
            nRead == 0)
            return false;
        m_pending.append(buffer, nRead);
        return true;
    }
    m_bGuardRanOut = true;
    ADD_FAILURE() << "quorvex-cli wrote nothing for a minute";
    return false;
}

int CCliCoprocess::WaitForEnd() {
    // The wait below has no time limit, so a child that went silent is terminated first.
    if (m_bGuardRanOut) ::TerminateProcess(m_hProcess, 255);
    m_bEnded = true;
    return WaitForExit(m_hProcess);
}
#else
CCliCoprocess::CCliCoprocess(const std::vector<std::string>& args, const std::string& strFirstInput,
                             bool bNonBlockingInput) {
    // A write to the input of a program that has ended fails instead of ending the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // O_CLOEXEC keeps our ends out of the child: holding a copy of in[1], it would never see its
    // input end. The copies that dup2 makes on 0 and 1 lack the flag and stay open.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    m_fdInput = in[1];
    m_fdOutput = out[0];
    // This comes before the pipe is made non-blocking and before anything reads it, so the text
    // must fit in the pipe.
    Write(strFirstInput);
    // The flag belongs to the open pipe, which the program's standard input shares.
    if (bNonBlockingInput) ::fcntl(in[0], F_SETFL, ::fcntl(in[0], F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string errPath = m_dir.Path() + "err";
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // Our copies of the child's ends are closed after this; with out[1] still open here, a read
    // would never report the end of the output.
    m_bStarted = Spawn(args, actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_pid = pid;
}

CCliCoprocess::~CCliCoprocess() {
    CloseInput();
    // After a failed start m_pid may be 0, and kill would then signal the caller's own process
    // group. After WaitForEnd the number may already belong to another process.
    if (m_bStarted && !m_bEnded) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_fdOutput >= 0) ::close(m_fdOutput);
}

bool CCliCoprocess::Write(const std::string& text) {
    std::size_t nDone = 0;
    while (m_fdInput >= 0 && nDone < text.size()) {
        const ssize_t n = ::write(m_fdInput, text.data() + nDone, text.size() - nDone);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // One write may take only part of the text; the next round goes on from there.
        nDone += static_cast<std::size_t>(n);
    }
    return nDone == text.size();
}

void CCliCoprocess::CloseInput() {
    if (m_fdInput >= 0) ::close(m_fdInput);
    // Makes a second call harmless, such as the destructor's after a test has closed the input
    // itself.
    m_fdInput = -1;
}

bool CCliCoprocess::ReadMore() {
    pollfd wait{m_fdOutput, POLLIN, 0};
    int nReady = 0;
    // An interrupted poll starts again with the full time limit.
    while ((nReady = ::poll(&wait, 1, kGuardMilliseconds)) < 0 && errno == EINTR) {
    }
    // Only a timeout gives 0. A closed output also counts as ready, and the read below then
    // returns 0 for its end.
    if (nReady == 0) {
        m_bGuardRanOut = true;
        ADD_FAILURE() << "quorvex-cli wrote nothing for a minute";
        return false;
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(m_fdOutput, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return false;
    m_pending.append(buffer, static_cast<std::size_t>(n));
    return true;
}

int CCliCoprocess::WaitForEnd() {
    if (m_bGuardRanOut) ::kill(m_pid, SIGKILL);
    // Tells the destructor that the child is waited for here and must not be killed or waited for
    // again.
    m_bEnded = true;
    return WaitForExit(m_pid);
}
#endif

// The input is left open, so for a program that reads to the end of its input, call CloseInput
// first or the guard runs out.
CliRun CCliCoprocess::Finish() {
    CliRun run;
    if (!m_bStarted) return run;
    // The output is drained before the wait, since a child blocked on a full pipe would never
    // exit.
    while (!m_bGuardRanOut && ReadMore()) {
    }
    run.nStatus = WaitForEnd();
    run.strOut = std::move(m_pending);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    m_pending.clear();
    run.strErr = ReadWholeFile(m_dir.Path() + "err");
    return run;
}

std::string CCliCoprocess::ReadLine() {
    std::size_t nEnd = 0;
    // The buffer is searched before any read, as one read may have brought several lines.
    while ((nEnd = m_pending.find('\n')) == std::string::npos && !m_bGuardRanOut && m_bStarted &&
           ReadMore()) {
    }
    // With "ab\ncd" pending, nEnd is 2 and nTake 3: "ab\n" is given out and "cd" stays for the
    // next call. Without a line end, all that is pending goes out.
    const std::size_t nTake = nEnd == std::string::npos ? m_pending.size() : nEnd + 1;
    std::string line = m_pending.substr(0, nTake);
    m_pending.erase(0, nTake);
    return line;
}
