/*
 * Finds the running program, takes paths apart and looks up files whose names may differ in letter
 * case. Paths are handled as UTF-8 bytes, with the platform layer deciding what separates their
 * parts and what exists on disk. The lookup joins folder and name as they stand, so the folder
 * must already end in a separator, as WithTrailingSeparator leaves it.
 */
#include "ModulePath.h"

#include <string>
#include <vector>

#include "Platform.h"
#include "Resource.h"
#include "TextHelpers.h"

CString AfxGetModuleFileName() {
    return CString(platform::ExecutablePath());
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}

SplitPathParts SplitPath(LPCTSTR pszPath) {
    SplitPathParts parts;
    if (pszPath == nullptr) return parts;
    std::string_view path(pszPath);
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':') {
        parts.strDrive = CString(path.substr(0, 2));
        path.remove_prefix(2);
    }
#endif
    // UTF-8 never uses the byte of a separator inside a multi-byte character, so a plain byte
    // search cannot split a character.
    std::size_t nameStart = path.size();
    while (nameStart > 0 && !platform::IsPathSeparator(path[nameStart - 1])) --nameStart;
    parts.strDir = CString(path.substr(0, nameStart));
    const std::string_view name = path.substr(nameStart);
    // Searching the name alone keeps a dot in a folder out of it: "/a.b/c" has no extension,
    // "/a/x.tar.gz" gives "x.tar" and ".gz", and "/a/.rc" gives an empty name and ".rc".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        parts.strFileName = CString(name);
    } else {
        parts.strFileName = CString(name.substr(0, dot));
        parts.strExt = CString(name.substr(dot));
    }
    return parts;
}

std::string WithTrailingSeparator(std::string strFolder) {
    // The empty test must come first, as back() on an empty string is undefined.
    if (strFolder.empty() || !platform::IsPathSeparator(strFolder.back())) {
        strFolder += platform::kPathSeparator;
    }
    return strFolder;
}

CString FindFileIgnoringCase(LPCTSTR pszDir, LPCTSTR pszName) {
    const std::string dir(pszDir ? pszDir : "");
    const std::string name(pszName ? pszName : "");
    const std::string exact = dir + name;
    if (platform::GetPathKind(exact.c_str()) != platform::PathKind::Missing) return CString(exact);
    std::vector<std::string> entries;
    // An empty folder means the current one, which is listed as "." while the returned path stays
    // without a prefix.
    if (!platform::ListFolder(dir.empty() ? "." : dir.c_str(), entries)) return CString(exact);
    std::string best;
    // Keeping the smallest match makes the result independent of the order in which the system
    // lists the folder.
    for (const std::string& candidate : entries) {
        // std::string orders bytes as unsigned values, which is byte order.
        if (EqualsIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best) &&
            platform::GetPathKind((dir + candidate).c_str()) == platform::PathKind::RegularFile)
            best = candidate;
    }
    return CString(best.empty() ? exact : dir + best);
}
