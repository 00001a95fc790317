/*
 * Turns a finished LanguageFileCheck into lines of text on a stream. PrintLanguageCheck first
 * names the configuration and the language file, then takes one of three ways: a file too large, a
 * file that cannot be read, or the full list of findings closed by a verdict. The helpers write
 * nothing for an empty list, so a finding that does not occur leaves no heading behind. The exit
 * status is not decided here: RunLangCheck takes it from the same check object.
 */
#include "LanguageCheckReport.h"

#include <ostream>
#include <string>
#include <vector>

#include "Utf8Text.h"
#include "WebPageLanguageKeys.h"

namespace {

// The separator goes before each number: {3, 7} gives " 3, 7", so the text written before the call
// must end without a space.
void PrintNumbers(std::ostream& out, const std::vector<std::size_t>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) out << (i == 0 ? " " : ", ") << numbers[i];
}

// A list of names and, when it was cut, the count of those left out.
void PrintList(std::ostream& out, const char* pszTitle, const std::vector<std::string>& names,
               std::size_t nNotListed = 0) {
    // Returning before the title lets callers pass every list untested; nNotListed then goes
    // unprinted too.
    if (names.empty()) return;
    out << pszTitle << '\n';
    for (const std::string& name : names) out << "  " << ShowTerminalControls(name) << '\n';
    if (nNotListed > 0) out << "  and " << nNotListed << " more\n";
}

void PrintFontLines(std::ostream& out, const std::vector<LanguageFontProblem>& lines) {
    for (const LanguageFontProblem& line : lines)
        out << "[Font] line " << line.nLine << ": " << ShowTerminalControls(line.strWhat) << '\n';
}

}  // namespace

void PrintLanguageCheck(std::ostream& out, const LanguageFileCheck& check) {
    out << "Config.ini: " << ShowTerminalControls(check.strConfigNote) << '\n';
    out << "language file: " << ShowTerminalControls(check.strLanguageFile) << '\n';
    if (check.bTooLarge) {
        out << "not checked: the file is larger than " << (kMaxLanguageFileBytes >> 20)
            << " MiB, the most a language file may be\n";
    } else if (!check.strUnreadable.empty()) {
        out << "cannot be read: " << ShowTerminalControls(check.strUnreadable)
            << "; every text shows its fallback\n";
    } else {
        PrintList(out, "missing keys (the fallback is shown):", check.missing);
        PrintList(out, "empty keys (the fallback is shown):", check.empty);
        PrintList(out, "entries the calculator never asks for:", check.unknown,
                  check.nUnknownNotListed);
        PrintList(out, "repeated entries (only the first one counts):", check.repeated,
                  check.nRepeatedNotListed);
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
        PrintFontLines(out, check.fontProblems);
        PrintFontLines(out, check.fontIgnored);
        // Missing and empty keys both lack a text and are added up: 2 missing and 1 empty give
        // "incomplete: 3 of" the total. HasProblems() affects the verdict only when this sum is 0,
        // since lacking keys take precedence over other faults.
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
}
