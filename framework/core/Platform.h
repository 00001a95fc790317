#pragma once
// The few things that differ between the platforms when the program touches files, paths and
// the console: opening a file for reading, reading standard input, asking what a path is, listing a
// folder, finding the running executable, the path separator, and writing to a console window.
// Paths and texts are UTF-8 everywhere in the program; the Windows implementation converts them to
// UTF-16 at the system's door, and the WebAssembly one keeps its files in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The separator that the platform's paths use, and the one the program appends.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// Whether c separates the parts of a path here ("\" and "/" on Windows, "/" elsewhere).
constexpr bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

/// A file opened for reading, closed when the object goes.
class CReadFile {
public:
    CReadFile() = default;
    ~CReadFile();
    CReadFile(const CReadFile&) = delete;
    CReadFile& operator=(const CReadFile&) = delete;

    /// Opens pszPath when it names a regular file (never a folder, device or FIFO), in binary
    /// mode: a text-mode read on Windows would stop at the first byte 0x1A.
    bool Open(const char* pszPath);
    bool IsOpen() const { return m_fd >= 0; }
    /// Reads up to n bytes; 0 at the end, -1 on an error (interrupted reads are retried).
    long Read(void* pBuffer, std::size_t n);
    /// The file's size in bytes when it was opened, so that a caller can refuse a file too large
    /// for it before reading any of it; the file may still grow or shrink while it is read.
    std::uint64_t SizeAtOpen() const { return m_ullSize; }

private:
    int m_fd = -1;
    std::uint64_t m_ullSize = 0;
};

enum class PathKind { Missing, RegularFile, Folder, Other };

/// What pszPath names, following links.
PathKind GetPathKind(const char* pszPath);

/// Why a file cannot be read, in words for a user ("it is a folder", "No such file or
/// directory"); for a readable file, "it cannot be opened".
std::string WhyUnreadable(const char* pszPath);

/// Why a folder cannot be read as the program's folder ("it is not a folder", "No such file or
/// directory"), or "" when it can.
std::string WhyFolderUnreadable(const char* pszFolder);

/// The names in a folder ("." and ".." left out), in the order the system gives them; false
/// when the folder cannot be listed.
bool ListFolder(const char* pszFolder, std::vector<std::string>& names);

/// The full path of the running executable (on Linux with links resolved, so that a link in a
/// bin folder leads to the folder that holds the program's files); empty when it cannot be read.
std::string ExecutablePath();

/// Hands pszPath to the desktop's program for its kind of file (a page to the default web
/// browser): xdg-open here, the shell on Windows. Returns "" once it is handed over, otherwise
/// why it could not be.
std::string OpenWithDefaultProgram(const char* pszPath);

/// Reads up to n bytes of standard input as read(2) does: what the input holds now, waiting only
/// while it holds nothing, so that a line just written by another program or typed is handed
/// over at once. Returns the count, 0 at the end of the input, -1 on an error with errno set
/// (EAGAIN from an empty pipe left non-blocking, EIO, EISDIR). Interrupted reads are retried.
long ReadStandardInput(void* pBuffer, std::size_t n);

/// The standard streams that a console program writes its text to.
enum class StandardStream { Output, Error };

/// Puts standard input, output and error in binary mode: no CR added before each "\n" written,
/// no stop at a byte 0x1A read (Windows' text mode does both; elsewhere there is nothing to do).
void SetBinaryStandardStreams();

/// Whether stream goes to a console window that shows text only when it is handed over as
/// UTF-16 (Windows); false for a file, a pipe, and everywhere else, where UTF-8 bytes are shown.
bool IsConsole(StandardStream stream);

/// Writes UTF-8 text to the console that stream goes to (on Windows as UTF-16); false when the
/// console takes no more. The text should end with a whole character: each write is converted
/// on its own.
bool WriteConsoleText(StandardStream stream, std::string_view text);

#ifdef __EMSCRIPTEN__
/// A WebAssembly page has no file system: its files are held in memory. Puts a file there at
/// path (a full path, "/lang/English.lang"), replacing one of that path; its folders exist from
/// then on. The other calls above read them as files.
void PutMemoryFile(std::string path, std::string bytes);
#endif

#ifdef _WIN32
/// The arguments that wmain receives in UTF-16, in the UTF-8 that the program works in.
std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv);
#endif

}  // namespace platform
