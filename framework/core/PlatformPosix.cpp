// Files, paths and the console on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Platform.h"

extern char** environ;

namespace platform {

CReadFile::~CReadFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool CReadFile::Open(const char* pszPath) {
    if (m_fd >= 0 || pszPath == nullptr || *pszPath == '\0') return false;
    // The stat before the open keeps devices and FIFOs from ever being opened (an open of a
    // FIFO would wait for a writer); the fstat after it catches a file swapped in between.
    struct stat st {};
    if (::stat(pszPath, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(pszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_ullSize = static_cast<std::uint64_t>(st.st_size);
    return true;
}

long CReadFile::Read(void* pBuffer, std::size_t n) {
    for (;;) {
        const ssize_t nRead = ::read(m_fd, pBuffer, n);
        if (nRead < 0 && errno == EINTR) continue;
        return static_cast<long>(nRead);
    }
}

PathKind GetPathKind(const char* pszPath) {
    struct stat st {};
    if (pszPath == nullptr || ::stat(pszPath, &st) != 0) return PathKind::Missing;
    if (S_ISREG(st.st_mode)) return PathKind::RegularFile;
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::string WhyUnreadable(const char* pszPath) {
    struct stat st {};
    if (::stat(pszPath, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (::access(pszPath, R_OK) != 0) return std::strerror(errno);
    return "it cannot be opened";
}

std::string WhyFolderUnreadable(const char* pszFolder) {
    struct stat st {};
    if (::stat(pszFolder, &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    if (::access(pszFolder, R_OK | X_OK) != 0) return std::strerror(errno);
    return "";
}

bool ListFolder(const char* pszFolder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(pszFolder);
    if (dir == nullptr) return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return true;
}

std::string ExecutablePath() {
    char* real = ::realpath("/proc/self/exe", nullptr);
    if (real == nullptr) return {};
    std::string path(real);
    std::free(real);
    return path;
}

std::string OpenWithDefaultProgram(const char* pszPath) {
    // xdg-open asks the desktop which program opens the file and returns once it is started;
    // its exit status tells whether one was found.
    char szProgram[] = "xdg-open";
    std::string path(pszPath);
    char* argv[] = {szProgram, path.data(), nullptr};
    pid_t pid = 0;
    const int nSpawn = ::posix_spawnp(&pid, szProgram, nullptr, nullptr, argv, environ);
    if (nSpawn == ENOENT) return "xdg-open is not installed (Debian's package xdg-utils)";
    if (nSpawn != 0) return std::string("xdg-open cannot be started: ") + std::strerror(nSpawn);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::string("xdg-open was lost: ") + std::strerror(errno);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status))
        return "xdg-open found no program to open it (status " +
               std::to_string(WEXITSTATUS(status)) + ")";
    return "xdg-open ended on signal " + std::to_string(WTERMSIG(status));
}

long ReadStandardInput(void* pBuffer, std::size_t n) {
    for (;;) {
        const ssize_t nRead = ::read(STDIN_FILENO, pBuffer, n);
        if (nRead < 0 && errno == EINTR) continue;
        return static_cast<long>(nRead);
    }
}

void SetBinaryStandardStreams() {
    // The streams carry bytes unchanged already.
}

bool IsConsole(StandardStream /*stream*/) {
    // A terminal here shows the program's UTF-8 bytes as they are.
    return false;
}

bool WriteConsoleText(StandardStream stream, std::string_view text) {
    const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace platform
