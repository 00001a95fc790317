#include "InstalledFiles.h"

#include "Platform.h"

namespace {

// The folder of the running executable, ending in a separator; "" when it cannot be found.
std::string ProgramFolder() {
    std::string path = platform::ExecutablePath();
    while (!path.empty() && !platform::IsPathSeparator(path.back())) path.pop_back();
    return path;
}

bool IsFile(const std::string& path) {
    return platform::GetPathKind(path.c_str()) == platform::PathKind::RegularFile;
}

}  // namespace

std::string JoinRelativePath(std::string folder, const std::string& relative) {
    std::size_t nStart = 0;
    while (nStart <= relative.size()) {
        std::size_t nEnd = relative.find('/', nStart);
        if (nEnd == std::string::npos) nEnd = relative.size();
        const std::string part = relative.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Drop the separator at the end, then the last component; the root stays.
            if (folder.size() > 1 && platform::IsPathSeparator(folder.back())) folder.pop_back();
            while (!folder.empty() && !platform::IsPathSeparator(folder.back())) folder.pop_back();
            continue;
        }
        folder += part;
        if (nEnd < relative.size()) folder += platform::kPathSeparator;
    }
    return folder;
}

std::string SitePagePath() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {};
    return folder + "site" + platform::kPathSeparator + "index.html";
}

std::string SitePlanGuidePath() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {};
    // QUORVEX_DOC_FROM_PROGRAM: the installed documentation folder relative to the program's
    // folder, with a "/" at the end (empty where the two are one folder).
    const std::string installed =
        JoinRelativePath(folder, QUORVEX_DOC_FROM_PROGRAM "site-plans.md");
    if (IsFile(installed)) return installed;
    const std::string beside = folder + "site-plans.md";
    return IsFile(beside) ? beside : installed;
}
