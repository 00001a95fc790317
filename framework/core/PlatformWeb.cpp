// Files, paths and the console in a WebAssembly page. A page has no file system: its files are
// held in memory, put there by the program (PutMemoryFile), and read through the same calls as
// on the desktop. Nothing of emscripten's own file system is linked, which would cost the page
// more script than the rest of its engine's runtime together.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Platform.h"

namespace platform {

namespace {

using FileBytes = std::shared_ptr<const std::string>;

// The files by full path. A file that is replaced while it is open is read to its end as it was,
// as on POSIX.
std::map<std::string, FileBytes, std::less<>>& Files() {
    static std::map<std::string, FileBytes, std::less<>> files;
    return files;
}

struct OpenFile {
    FileBytes bytes;
    std::size_t nOffset = 0;
};

// The open files by descriptor.
std::map<int, OpenFile>& OpenFiles() {
    static std::map<int, OpenFile> open;
    return open;
}

std::string_view WithoutTrailingSeparators(std::string_view path) {
    while (path.size() > 1 && path.back() == kPathSeparator) path.remove_suffix(1);
    return path;
}

// Whether a file lies under the folder: folders exist only as the folders of files.
bool IsFolder(std::string_view folder) {
    folder = WithoutTrailingSeparators(folder);
    if (folder.empty()) return false;
    const std::string prefix =
        folder == "/" ? std::string(folder) : std::string(folder) + kPathSeparator;
    const auto it = Files().lower_bound(prefix);
    return it != Files().end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void PutMemoryFile(std::string path, std::string bytes) {
    Files()[std::move(path)] = std::make_shared<const std::string>(std::move(bytes));
}

CReadFile::~CReadFile() {
    if (m_fd >= 0) OpenFiles().erase(m_fd);
}

bool CReadFile::Open(const char* pszPath) {
    if (m_fd >= 0 || pszPath == nullptr) return false;
    const auto it = Files().find(std::string_view(pszPath));
    if (it == Files().end()) return false;
    int fd = 0;
    while (OpenFiles().count(fd) != 0) ++fd;
    OpenFiles()[fd] = OpenFile{it->second, 0};
    m_fd = fd;
    m_ullSize = it->second->size();
    return true;
}

long CReadFile::Read(void* pBuffer, std::size_t n) {
    const auto it = OpenFiles().find(m_fd);
    if (it == OpenFiles().end()) return -1;
    OpenFile& file = it->second;
    const std::size_t nTake = std::min(n, file.bytes->size() - file.nOffset);
    std::memcpy(pBuffer, file.bytes->data() + file.nOffset, nTake);
    file.nOffset += nTake;
    return static_cast<long>(nTake);
}

PathKind GetPathKind(const char* pszPath) {
    if (pszPath == nullptr) return PathKind::Missing;
    if (Files().count(std::string_view(pszPath)) != 0) return PathKind::RegularFile;
    return IsFolder(pszPath) ? PathKind::Folder : PathKind::Missing;
}

std::string WhyUnreadable(const char* pszPath) {
    switch (GetPathKind(pszPath)) {
        case PathKind::Missing:
            return std::strerror(ENOENT);
        case PathKind::Folder:
            return "it is a folder";
        default:
            return "it cannot be opened";
    }
}

std::string WhyFolderUnreadable(const char* pszFolder) {
    switch (GetPathKind(pszFolder)) {
        case PathKind::Missing:
            return std::strerror(ENOENT);
        case PathKind::Folder:
            return "";
        default:
            return "it is not a folder";
    }
}

bool ListFolder(const char* pszFolder, std::vector<std::string>& names) {
    if (pszFolder == nullptr || !IsFolder(pszFolder)) return false;
    std::string prefix(WithoutTrailingSeparators(pszFolder));
    if (prefix != "/") prefix += kPathSeparator;
    std::string_view last;
    for (auto it = Files().lower_bound(prefix);
         it != Files().end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        // The files of a folder below give that folder's name, once: they follow each other.
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        const std::string_view name = rest.substr(0, rest.find(kPathSeparator));
        if (name.empty() || name == last) continue;
        names.emplace_back(name);
        last = name;
    }
    return true;
}

std::string ExecutablePath() {
    return {};  // a page runs no executable of its own
}

std::string OpenWithDefaultProgram(const char* /*pszPath*/) {
    return "a web page cannot start other programs";
}

void SetBinaryStandardStreams() {
    // The streams carry bytes unchanged already.
}

bool IsConsole(StandardStream /*stream*/) {
    return false;
}

bool WriteConsoleText(StandardStream stream, std::string_view text) {
    // The runtime hands what the standard streams are given to the browser's console, whole.
    const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    return text.empty() ||
           ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace platform
