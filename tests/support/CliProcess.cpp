#include "CliProcess.h"

#ifdef _WIN32
#include <windows.h>

#include "WideText.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <gtest/gtest.h>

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
    std::size_t nSlashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++nSlashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * nSlashes + 1 : nSlashes, L'\\');
        nSlashes = 0;
        quoted += c;
    }
    quoted.append(2 * nSlashes, L'\\');
    return quoted + L"\"";
}

HANDLE OpenInherited(const std::string& path, bool bWrite) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(Utf8ToWide(path).c_str(), bWrite ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         bWrite ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// False when the program could not be started.
bool Run(const std::vector<std::string>& args, const std::string& inputPath,
         const std::string& outputPath, const std::string& errorPath, int& nStatus) {
    std::wstring commandLine = Quote(Utf8ToWide(QUORVEX_CLI_PATH));
    for (const std::string& a : args) commandLine += L" " + Quote(Utf8ToWide(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = OpenInherited(inputPath, false);
    startup.hStdOutput = OpenInherited(outputPath, true);
    startup.hStdError = OpenInherited(errorPath, true);
    PROCESS_INFORMATION process{};
    const BOOL bStarted = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                           CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    ::CloseHandle(startup.hStdInput);
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
    if (!bStarted) return false;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD nExit = 0;
    ::GetExitCodeProcess(process.hProcess, &nExit);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    nStatus = static_cast<int>(nExit);
    return true;
}
#else
// False when the program could not be started; a killed program's status is 128 and the
// signal's number. The program starts in the working folder reached by entering each of
// workingSteps in turn, and a relative program path is taken from there.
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
    for (const std::string& step : workingSteps)
        posix_spawn_file_actions_addchdir_np(&actions, step.c_str());
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    pid_t pid = 0;
    const int nSpawn =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nSpawn != 0) return false;
    int nWait = 0;
    waitpid(pid, &nWait, 0);
    nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
    return true;
}
#endif

}  // namespace

CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& inputPath,
                     const std::string& outputPath) {
    const CTempDir dir;
    const std::string out = outputPath.empty() ? dir.Path() + "out" : outputPath;
    const std::string err = dir.Path() + "err";
    CliRun run;
    if (!Run(args, inputPath, out, err, run.nStatus)) {
        ADD_FAILURE() << "cannot start " << QUORVEX_CLI_PATH;
        return run;
    }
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
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
