#include "LanguageCheck.h"

#include <cstring>

#include "BoundedRead.h"
#include "LanguageEntryLister.h"
#include "LanguageKeys.h"
#include "LinesNotUtf8.h"
#include "ModulePath.h"
#include "MultiLanguage.h"
#include "Platform.h"
#include "ProfileString.h"
#include "WebPageLanguageKeys.h"

namespace {

// What Config.ini says, read again with room to spare, to tell a cut name from a whole one.
std::string ConfigNote(const std::string& strDirectory) {
    const std::string strConfig = strDirectory + "Config.ini";
    // The program reads only a regular file: anything else in its place chooses no language.
    switch (platform::GetPathKind(strConfig.c_str())) {
        case platform::PathKind::Missing:
            return "not found, so the language is English";
        case platform::PathKind::Folder:
            return "is a folder, not a file, so the language is English";
        case platform::PathKind::Other:
            return "is not a regular file (a device or a pipe), so the language is English";
        case platform::PathKind::RegularFile:
            break;
    }
    char szLong[1024] = "";
    AfxGetPrivateProfileString("themes", "Solution", "", szLong, sizeof szLong, strConfig.c_str());
    if (szLong[0] == '\0') {
        return "names no language in [themes] Solution, so the language is English";
    }
    if (std::strlen(szLong) > kLanguageNameBufferSize - 1) {
        return "names a language longer than " + std::to_string(kLanguageNameBufferSize - 1) +
               " bytes, which is cut";
    }
    return std::string("chooses ") + szLong;
}

}  // namespace

int LanguageFileCheck::Status() const {
    if (!strUnreadable.empty() || bTooLarge) return kLanguageUnreadable;
    return missing.empty() && empty.empty() && !HasProblems() ? kLanguageComplete
                                                              : kLanguageIncomplete;
}

LanguageFileCheck CheckLanguageFolder(std::string strDirectory) {
    strDirectory = WithTrailingSeparator(std::move(strDirectory));
    CMultiLanguage::InitLanguage(strDirectory.c_str());
    const std::string strFile = CMultiLanguage::s_strLanguageFile.str();

    LanguageFileCheck check;
    check.strConfigNote = ConfigNote(strDirectory);
    check.strLanguageFile = strFile;
    // The file is held whole only to find the lines that are not UTF-8; it is refused by its
    // size before that, and the other readers stream it.
    std::string bytes;
    const BoundedFileRead read = ReadFileUpToLimit(strFile.c_str(), kMaxLanguageFileBytes, bytes);
    if (read.result == BoundedFileRead::Result::TooLarge) {
        check.bTooLarge = true;
        return check;
    }
    CLanguageEntryLister lister(check);
    if (read.result != BoundedFileRead::Result::Read ||
        !ReadProfile(strFile.c_str(), lister).bOpened) {
        check.strUnreadable = read.result == BoundedFileRead::Result::Failed
                                  ? std::strerror(read.nErrno)
                                  : platform::WhyUnreadable(strFile.c_str());
    } else {
        for (std::string_view key : kCheckedLanguageKeys) {
            if (!lister.Lists(key)) {
                check.missing.emplace_back(key);
                continue;
            }
            // Empty as the calculator sees it: the same lookup, into the same buffer.
            char szText[kLanguageTextBufferSize] = "";
            AfxGetPrivateProfileString("String", std::string(key).c_str(), "", szText,
                                       sizeof szText, strFile.c_str());
            if (szText[0] == '\0') check.empty.emplace_back(key);
        }
        LinesNotUtf8 notUtf8 = FindLinesNotUtf8(bytes, kMostLanguageFaultsListed);
        check.notUtf8 = std::move(notUtf8.lines);
        check.nNotUtf8NotListed = notUtf8.nNotListed;
        LanguageFont font = ReadLanguageFont(strFile.c_str());
        check.fontProblems = std::move(font.problems);
        check.fontIgnored = std::move(font.ignored);
    }
    return check;
}
