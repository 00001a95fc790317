/*
 * Shows the texts of a language file and checks how complete that file is. AddLanguageCommands
 * registers two subcommands whose callbacks run RunTranslate or RunLangCheck once the parser has
 * filled their shared options. Both select the language through CMultiLanguage::InitLanguage,
 * which sets state shared by the whole process, so it has to run before any lookup.
 * CheckLanguageFolder then goes over the file in several passes: CEntryLister collects the entry
 * names, a lookup for each key finds empty texts, the raw bytes are tested for UTF-8, and the font
 * section is read. RunLangCheck prints the result and turns it into the exit status.
 */
#include "language_commands.h"

#include <cstring>
#include <ostream>
#include <set>

#include "CliOutput.h"
#include "LanguageKeys.h"
#include "MultiLanguage.h"
#include "Platform.h"
#include "ProfileReader.h"
#include "ProfileString.h"
#include "TextHelpers.h"
#include "Utf8Text.h"
#include "WebPageLanguageKeys.h"

namespace {

// Entries longer than this are reported by their first bytes only.
constexpr std::size_t kShownNameLength = 200;
// A damaged file can hold millions of stray entries; a translator needs the first ones.
constexpr std::size_t kMostUnknownListed = 100;
// Past this bound a new unknown name is not remembered, so a later repeat of it is listed as
// unknown again and not as repeated.
constexpr std::size_t kMostNamesRemembered = 10000;

std::string WithSeparator(std::string strDirectory) {
    // As at start-up: the folder handed over ends in a separator.
    if (strDirectory.empty() || !platform::IsPathSeparator(strDirectory.back())) {
        // File names are appended to the result directly, as in strDirectory + "Config.ini".
        strDirectory += platform::kPathSeparator;
    }
    return strDirectory;
}

// Collects the entry names of the first [String] block, as the lookup would see them.
class CEntryLister : public CProfileVisitor {
public:
    // Six bytes hold "String" exactly; a longer section name arrives cut, and OnSection turns it
    // away because it is not whole.
    std::size_t SectionCap() const override { return 6; }
    std::size_t KeyCap() const override { return kShownNameLength; }
    // No bytes of a value are needed: OnKey judges an entry by its name alone and skips the rest.
    std::size_t ValueCap() const override { return 0; }

    Next OnSection(const CProfileField& name) override {
        if (!name.IsWhole() || !EqualsIgnoringAsciiCase(name.Kept(), "String")) return Next::Skip;
        // Only the first block is taken, so entries of a later one count neither as present nor as
        // unknown; the flag is all that is kept of it.
        if (m_bSeen) {
            check.bRepeatedSection = true;
            return Next::Skip;
        }
        m_bSeen = true;
        return Next::Take;
    }
    // Sorts each entry into one case: an empty name, a repeat, a key asked for, or an unknown
    // name. The order matters, since a repeat must be caught before it is counted as asked for or
    // unknown a second time.
    Next OnKey(const CProfileField& key) override {
        if (key.Length() == 0) {
            check.bEmptyName = true;
            return Next::Skip;
        }
        std::string strName(key.Kept());
        // A cut name is marked and never compared with others, because two different names can
        // share their first 200 bytes.
        if (!key.IsWhole()) strName += "...";
        const std::string lower = AsciiLower(strName);
        // Names are compared in lower case: after "Title", an entry "TITLE" is a repeat, and it is
        // reported in its own spelling.
        if (key.IsWhole() && m_names.count(lower) > 0) {
            if (check.repeated.size() < kMostUnknownListed) check.repeated.push_back(strName);
            return Next::Skip;
        }
        const bool bAsked = IsAskedFor(key);
        if (bAsked) m_asked.insert(lower);
        // The keys asked for are always remembered; others only up to a bound, since a damaged
        // file can hold millions of names.
        if (key.IsWhole() && (bAsked || m_names.size() < kMostNamesRemembered)) {
            m_names.insert(lower);
        }
        if (!bAsked) {
            if (check.unknown.size() < kMostUnknownListed) {
                check.unknown.push_back(strName);
            } else {
                // The first 100 unknown names are listed and the rest only counted, so 130 of them
                // give a list of 100 and a count of 30.
                ++check.nUnknownNotListed;
            }
        }
        return Next::Skip;
    }
    Next OnValue(const CProfileField&) override { return Next::Skip; }

    // Only meaningful after ReadProfile has run over the file; before that every key seems to be
    // missing.
    bool Lists(std::string_view key) const { return m_asked.count(AsciiLower(key)) > 0; }

    LanguageFileCheck check;

private:
    static bool IsAskedFor(const CProfileField& key) {
        if (!key.IsWhole()) return false;
        // This name is let through on its own, so that a file which has it does not get it listed
        // as unknown.
        if (EqualsIgnoringAsciiCase(key.Kept(), kSeparatorLine)) return true;
        for (std::string_view known : kCheckedLanguageKeys) {
            if (EqualsIgnoringAsciiCase(key.Kept(), known)) return true;
        }
        return false;
    }

    bool m_bSeen = false;
    std::set<std::string> m_names;  // names seen, in lower case, to report repeated ones
    std::set<std::string> m_asked;  // the keys asked for among them
};

// Numbers the lines of the file that are not valid UTF-8: a file saved in a legacy code page
// shows replacement marks in the window. A file with a UTF-16 byte-order mark is decoded by
// the reader into valid text and so has none.
void FindLinesNotUtf8(const std::string& path, LanguageFileCheck& check) {
    std::string bytes;
    platform::CReadFile file;
    // A file that does not open leaves bytes empty, and no line is reported.
    if (file.Open(path.c_str())) {
        char chunk[64 * 1024];
        for (long n; (n = file.Read(chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(n));
    }
    std::string_view rest(bytes);
    if (rest.starts_with("\xFF\xFE") || rest.starts_with("\xFE\xFF")) return;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    std::size_t nLine = 1;
    bool bLineBad = false;
    // Closes a line: its number is recorded if it was bad, and the count goes on either way, so
    // that the numbers match those in an editor.
    auto endLine = [&] {
        if (bLineBad) {
            if (check.notUtf8.size() < kMostUnknownListed) {
                check.notUtf8.push_back(nLine);
            } else {
                ++check.nNotUtf8NotListed;
            }
        }
        bLineBad = false;
        ++nLine;
    };
    while (!rest.empty()) {
        if (rest[0] == '\n' || rest[0] == '\r') {
            // CR LF, LF and a lone CR each end a line.
            const bool bCrLf = rest.starts_with("\r\n");
            rest.remove_prefix(bCrLf ? 2 : 1);
            endLine();
            continue;
        }
        // A length of 0 means that no valid character starts here. The line is marked and one byte
        // is skipped, so the loop moves on even through damaged text and finds the next line end.
        const std::size_t n = DecodeUtf8(rest).nLength;
        if (n == 0) bLineBad = true;
        rest.remove_prefix(n == 0 ? 1 : n);
    }
    // The last line may have no line end, and it would otherwise go unreported.
    if (bLineBad) endLine();
}

void PrintNumbers(std::ostream& out, const std::vector<std::size_t>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) out << (i == 0 ? " " : ", ") << numbers[i];
}

void RunTranslate(CliContext& context, const std::string& strDirectory,
                  const std::vector<std::string>& keys) {
    // Fallbacks from a folder that is not there would look like an answer.
    if (const std::string why = platform::WhyFolderUnreadable(strDirectory.c_str()); !why.empty()) {
        PrintCliMessage(context.err,
                        "translate: cannot read the folder " + strDirectory + ": " + why);
        context.nStatus = kCliUsageError;
        return;
    }
    // Has to come before the loop, since Translate takes no folder and answers for the language
    // chosen here.
    CMultiLanguage::InitLanguage(WithSeparator(strDirectory).c_str());
    for (const std::string& key : keys) {
        context.out << ShowTerminalControls(CMultiLanguage::Translate(CString(key)).str()) << '\n';
    }
    // A key without a text does not change the status; what Translate returns is printed as the
    // answer.
    context.nStatus = 0;
}

void PrintList(std::ostream& out, const char* pszTitle, const std::vector<std::string>& names) {
    // An empty list prints nothing, not even its title, so the report names only what was found.
    if (names.empty()) return;
    out << pszTitle << '\n';
    for (const std::string& name : names) out << "  " << ShowTerminalControls(name) << '\n';
}

void RunLangCheck(CliContext& context, const std::string& strDirectory) {
    const LanguageFileCheck check = CheckLanguageFolder(strDirectory);
    std::ostream& out = context.out;
    // Names and paths come from the files: their terminal controls are shown, not obeyed.
    out << "Config.ini: " << ShowTerminalControls(check.strConfigNote) << '\n';
    out << "language file: " << ShowTerminalControls(check.strLanguageFile) << '\n';
    // An unreadable file leaves all the lists empty, and without this branch the verdict below
    // would call it complete.
    if (!check.strUnreadable.empty()) {
        out << "cannot be read: " << ShowTerminalControls(check.strUnreadable)
            << "; every text shows its fallback\n";
    } else {
        PrintList(out, "missing keys (the fallback is shown):", check.missing);
        PrintList(out, "empty keys (the fallback is shown):", check.empty);
        PrintList(out, "entries the calculator never asks for:", check.unknown);
        if (check.nUnknownNotListed > 0) {
            out << "  and " << check.nUnknownNotListed << " more\n";
        }
        PrintList(out, "repeated entries (only the first one counts):", check.repeated);
        if (!check.notUtf8.empty()) {
            out << "not valid UTF-8, so the window shows replacement marks (saved in another "
                   "encoding?); line"
                << (check.notUtf8.size() + check.nNotUtf8NotListed > 1 ? "s" : "");
            PrintNumbers(out, check.notUtf8);
            if (check.nNotUtf8NotListed > 0) out << " and " << check.nNotUtf8NotListed << " more";
            out << '\n';
        }
        if (check.bEmptyName) {
            out << "an entry with an empty name puts its text into the window's empty lists and "
                   "figure field\n";
        }
        if (check.bRepeatedSection) {
            out << "a second [String] section is never read; only the first one counts\n";
        }
        for (const LanguageFontProblem& problem : check.fontProblems)
            out << "[Font] line " << problem.nLine << ": " << problem.strWhat << '\n';
        // A key is either missing or empty, not both, so the sum counts it once: 2 missing and 1
        // empty give "incomplete: 3 of" all keys. Unknown and repeated entries and a second
        // section are printed above but do not change the verdict.
        const std::size_t nLacking = check.missing.size() + check.empty.size();
        if (nLacking == 0 && !check.HasProblems()) {
            out << "complete: all " << kCheckedLanguageKeys.size() << " keys have texts\n";
        } else if (nLacking == 0) {
            out << "problems: all " << kCheckedLanguageKeys.size()
                << " keys have texts, but the file has the faults above\n";
        } else {
            out << "incomplete: " << nLacking << " of " << kCheckedLanguageKeys.size()
                << " keys have no text\n";
        }
    }
    context.nStatus = check.Status();
}

}  // namespace

int LanguageFileCheck::Status() const {
    // Comes first because an unreadable file has empty lists and would pass the next test. Like
    // the printed verdict, the status ignores unknown and repeated entries and a second section.
    if (!strUnreadable.empty()) return kLanguageUnreadable;
    return missing.empty() && empty.empty() && !HasProblems() ? kLanguageComplete
                                                              : kLanguageIncomplete;
}

LanguageFileCheck CheckLanguageFolder(std::string strDirectory) {
    strDirectory = WithSeparator(std::move(strDirectory));
    // Changes the language of the whole process, not just of this check; the path of the chosen
    // file is read from the static member right after it.
    CMultiLanguage::InitLanguage(strDirectory.c_str());
    const std::string strFile = CMultiLanguage::s_strLanguageFile.str();

    // What Config.ini says, read again with room to spare, to tell a cut name from a whole one.
    const std::string strConfig = strDirectory + "Config.ini";
    char szLong[1024] = "";
    AfxGetPrivateProfileString("themes", "Solution", "", szLong, sizeof szLong, strConfig.c_str());
    std::string strNote;
    // Tested before the empty name, since a missing file gives an empty name as well and would get
    // the wrong note.
    if (platform::GetPathKind(strConfig.c_str()) == platform::PathKind::Missing) {
        strNote = "not found, so the language is English";
    } else if (szLong[0] == '\0') {
        // The program's own buffer needs one byte for the closing null, so a name may have at most
        // kLanguageNameBufferSize - 1 bytes before it is cut.
        strNote = "names no language in [themes] Solution, so the language is English";
    } else if (std::strlen(szLong) > kLanguageNameBufferSize - 1) {
        strNote = "names a language longer than " + std::to_string(kLanguageNameBufferSize - 1) +
                  " bytes, which is cut";
    } else {
        strNote = std::string("chooses ") + szLong;
    }

    CEntryLister lister;
    // ReadProfile fills the lister's check through the callbacks; the passes below add to that
    // same object, which is returned at the end.
    if (!ReadProfile(strFile.c_str(), lister).bOpened) {
        lister.check.strUnreadable = platform::WhyUnreadable(strFile.c_str());
    } else {
        for (std::string_view key : kCheckedLanguageKeys) {
            if (!lister.Lists(key)) {
                lister.check.missing.emplace_back(key);
                // Without an entry there is nothing to look up, and the key must not land in the
                // empty list too.
                continue;
            }
            // Empty as the calculator sees it: the same lookup, into the same 300 bytes.
            char szText[kLanguageTextBufferSize] = "";
            AfxGetPrivateProfileString("String", std::string(key).c_str(), "", szText,
                                       sizeof szText, strFile.c_str());
            if (szText[0] == '\0') lister.check.empty.emplace_back(key);
        }
        FindLinesNotUtf8(strFile, lister.check);
        lister.check.fontProblems = ReadLanguageFont(strFile.c_str()).problems;
    }
    // Set on both paths, so that the report can name Config.ini's choice and the file even when
    // the file cannot be read.
    lister.check.strConfigNote = strNote;
    lister.check.strLanguageFile = strFile;
    return lister.check;
}

void AddLanguageCommands(CLI::App& app, CliContext& context) {
    struct Options {
        std::string strDirectory;
        std::vector<std::string> keys;
    };
    // Shared with the callbacks, which run during parsing, after this function has returned. Both
    // commands store their folder in the same strDirectory.
    auto options = std::make_shared<Options>();

    CLI::App* translate =
        app.add_subcommand("translate", "Texts the calculator would show for language keys");
    translate->footer(
        "Prints one line per key, using the language that Config.ini in DIR chooses. Put -- "
        "before keys that start with -. Exit status 2 when DIR cannot be read.");
    translate
        ->add_option("--dir", options->strDirectory, "Folder of Config.ini and the language files")
        ->required()
        ->type_name("DIR");
    translate->add_option("keys", options->keys, "Language keys, such as Quorvex.Title")
        ->required()
        ->type_name("KEY");
    // The context is captured by reference and must live until parsing is over; the options are
    // kept alive by the copied pointer.
    translate->callback(
        [&context, options] { RunTranslate(context, options->strDirectory, options->keys); });

    CLI::App* check = app.add_subcommand(
        "lang-check", "Check the language file that Config.ini in DIR chooses for missing texts");
    check->footer(
        "Exit status: 0 when every key the calculator asks for has a text, 1 when one is missing "
        "or empty or the file has a fault that shows in the window (text that is not UTF-8, an "
        "entry with an empty name, a faulty [Font] section), 2 when the file cannot be read or the "
        "command is misused.");
    check->add_option("--dir", options->strDirectory, "Folder of Config.ini and the language files")
        ->required()
        ->type_name("DIR");
    check->callback([&context, options] { RunLangCheck(context, options->strDirectory); });
}
