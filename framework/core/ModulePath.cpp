#include "ModulePath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Resource.h"

DWORD GetModuleFileNameA(HINSTANCE /*hModule*/, LPSTR szPath, DWORD nSize) {
    if (szPath == nullptr || nSize == 0) return 0;
    szPath[0] = '\0';
    // realpath rather than readlink: a link to the executable (say in a bin folder) must lead to
    // the folder that really holds Config.ini and the language files.
    char* real = ::realpath("/proc/self/exe", nullptr);
    if (real == nullptr) return 0;
    const std::size_t len = std::strlen(real);
    const std::size_t n = len < nSize - 1 ? len : nSize - 1;
    std::memcpy(szPath, real, n);
    szPath[n] = '\0';
    std::free(real);
    return static_cast<DWORD>(n);
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}

SplitPathParts SplitPath(LPCTSTR pszPath) {
    SplitPathParts parts;
    if (pszPath == nullptr) return parts;
    const std::string_view path(pszPath);
    // UTF-8 never uses the byte of "/" inside a multi-byte character, so a plain byte search
    // cannot split a character.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.strDir = CString(path.substr(0, nameStart));
    const std::string_view name = path.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        parts.strFileName = CString(name);
    } else {
        parts.strFileName = CString(name.substr(0, dot));
        parts.strExt = CString(name.substr(dot));
    }
    return parts;
}

namespace {
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

CString FindFileIgnoringCase(LPCTSTR pszDir, LPCTSTR pszName) {
    const std::string dir(pszDir ? pszDir : "");
    const std::string name(pszName ? pszName : "");
    const std::string exact = dir + name;
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return CString(exact);
    DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
    if (folder == nullptr) return CString(exact);
    std::string best;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view candidate(entry->d_name);
        // std::string orders bytes as unsigned values, which is byte order.
        if (EqualIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best) &&
            IsRegularFile(dir + std::string(candidate)))
            best = candidate;
    }
    ::closedir(folder);
    return CString(best.empty() ? exact : dir + best);
}
