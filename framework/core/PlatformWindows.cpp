// Files, paths and the console on Windows: UTF-8 paths and texts become UTF-16 for the
// wide-character calls, so that folders and texts with Chinese or Cyrillic letters work whatever
// the system's code page.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Platform.h"
#include "WideText.h"

namespace platform {

namespace {
bool StatPath(const char* pszPath, struct _stat64& st) {
    if (pszPath == nullptr || *pszPath == '\0') return false;
    // The C runtime's stat refuses a folder written with a trailing separator ("C:\\dir\\"),
    // except a drive's root.
    std::wstring path = Utf8ToWide(pszPath);
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/') &&
           !(path.size() == 3 && path[1] == L':'))
        path.pop_back();
    return ::_wstat64(path.c_str(), &st) == 0;
}
bool IsRegular(const struct _stat64& st) {
    return (st.st_mode & _S_IFMT) == _S_IFREG;
}

// The console handle that stream goes to, or null when it goes to a file or a pipe.
HANDLE ConsoleOf(StandardStream stream) {
    const HANDLE h =
        ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
    if (::GetFileType(h) != FILE_TYPE_CHAR || !::GetConsoleMode(h, &mode)) return nullptr;
    return h;
}
}  // namespace

CReadFile::~CReadFile() {
    if (m_fd >= 0) ::_close(m_fd);
}

bool CReadFile::Open(const char* pszPath) {
    if (m_fd >= 0) return false;
    struct _stat64 st {};
    if (!StatPath(pszPath, st) || !IsRegular(st)) return false;
    // Binary mode: in text mode the C runtime ends the file at the first byte 0x1A, which
    // UTF-16 "К" (U+041A) or "：" (U+FF1A) contains.
    const int fd = ::_wopen(Utf8ToWide(pszPath).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return false;
    if (::_fstat64(fd, &st) != 0 || !IsRegular(st)) {
        ::_close(fd);
        return false;
    }
    m_fd = fd;
    m_ullSize = static_cast<std::uint64_t>(st.st_size);
    return true;
}

long CReadFile::Read(void* pBuffer, std::size_t n) {
    // _read takes an unsigned int count; a chunk is never near 4 GB, but cap it all the same.
    const unsigned nAsk = n > 0x7FFFFFFF ? 0x7FFFFFFFu : static_cast<unsigned>(n);
    for (;;) {
        const int nRead = ::_read(m_fd, pBuffer, nAsk);
        if (nRead < 0 && errno == EINTR) continue;
        return nRead;
    }
}

PathKind GetPathKind(const char* pszPath) {
    struct _stat64 st {};
    if (!StatPath(pszPath, st)) return PathKind::Missing;
    if (IsRegular(st)) return PathKind::RegularFile;
    return (st.st_mode & _S_IFMT) == _S_IFDIR ? PathKind::Folder : PathKind::Other;
}

std::string WhyUnreadable(const char* pszPath) {
    struct _stat64 st {};
    if (!StatPath(pszPath, st)) return std::strerror(errno);
    if ((st.st_mode & _S_IFMT) == _S_IFDIR) return "it is a folder";
    if (!IsRegular(st)) return "it is not a regular file";
    if (::_waccess(Utf8ToWide(pszPath).c_str(), 4) != 0) return std::strerror(errno);
    return "it cannot be opened";
}

std::string WhyFolderUnreadable(const char* pszFolder) {
    struct _stat64 st {};
    if (!StatPath(pszFolder, st)) return std::strerror(errno);
    if ((st.st_mode & _S_IFMT) != _S_IFDIR) return "it is not a folder";
    if (::_waccess(Utf8ToWide(pszFolder).c_str(), 4) != 0) return std::strerror(errno);
    return "";
}

bool ListFolder(const char* pszFolder, std::vector<std::string>& names) {
    if (pszFolder == nullptr) return false;
    std::wstring pattern = Utf8ToWide(pszFolder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data{};
    const HANDLE hFind = ::FindFirstFileW(pattern.c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE) return false;
    do {
        const std::wstring_view name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(WideToUtf8(name));
    } while (::FindNextFileW(hFind, &data));
    ::FindClose(hFind);
    return true;
}

std::string ExecutablePath() {
    // The buffer grows until the path fits: with long paths enabled a path may exceed MAX_PATH,
    // and a path cut to the buffer is reported only by a full buffer.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD nSize = static_cast<DWORD>(buffer.size());
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), nSize);
        if (n == 0) return {};
        if (n < nSize) {
            buffer.resize(n);
            return WideToUtf8(buffer);
        }
        if (buffer.size() >= 32768) return {};  // the longest path the system has
        buffer.resize(buffer.size() * 2);
    }
}

std::string OpenWithDefaultProgram(const char* pszPath) {
    // The shell's "open" verb: the program associated with the file's type.
    const auto nResult = reinterpret_cast<INT_PTR>(::ShellExecuteW(
        nullptr, L"open", Utf8ToWide(pszPath).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (nResult > 32) return {};
    if (nResult == SE_ERR_NOASSOC) return "no program is associated with the file's type";
    return "the shell could not open it (error " + std::to_string(nResult) + ")";
}

long ReadStandardInput(void* pBuffer, std::size_t n) {
    // ReadFile on a pipe returns what the pipe holds, on a console one line, on a file what is
    // asked: as read(2) does. The handle is read directly, past the C runtime and its text mode.
    const DWORD nAsk = n > 0x7FFFFFFF ? 0x7FFFFFFFu : static_cast<DWORD>(n);
    DWORD nRead = 0;
    if (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), pBuffer, nAsk, &nRead, nullptr))
        return static_cast<long>(nRead);
    switch (::GetLastError()) {
        case ERROR_BROKEN_PIPE:  // the writer closed its end
        case ERROR_HANDLE_EOF:
            return 0;
        case ERROR_NO_DATA:  // an empty pipe in PIPE_NOWAIT mode
            errno = EAGAIN;
            break;
        case ERROR_ACCESS_DENIED:
            errno = EACCES;
            break;
        case ERROR_INVALID_HANDLE:  // started without standard input
            errno = EBADF;
            break;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            errno = ENOMEM;
            break;
        default:
            errno = EIO;
            break;
    }
    return -1;
}

void SetBinaryStandardStreams() {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool IsConsole(StandardStream stream) {
    return ConsoleOf(stream) != nullptr;
}

bool WriteConsoleText(StandardStream stream, std::string_view text) {
    const HANDLE hConsole = ConsoleOf(stream);
    if (hConsole == nullptr) return false;
    const std::wstring wide = Utf8ToWide(text);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD nWritten = 0;
        const DWORD nAsk = static_cast<DWORD>(wide.size() - done);
        if (!::WriteConsoleW(hConsole, wide.data() + done, nAsk, &nWritten, nullptr) ||
            nWritten == 0)
            return false;
        done += nWritten;
    }
    return true;
}

std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(WideToUtf8(argv[i]));
    return args;
}

}  // namespace platform
