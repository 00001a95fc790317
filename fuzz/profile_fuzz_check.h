#pragma once
// One fuzz input run through the profile-string reader and the language lookup, with every
// property that must hold for any file and key: shared by the libFuzzer target and by the test
// that replays the kept inputs.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MultiLanguage.h"
#include "ProfileReader.h"
#include "ProfileString.h"
#include "TextHelpers.h"
#include "Utf8Text.h"

namespace profile_fuzz {

// Records every event of a reading, so that readings in different chunk sizes can be compared.
class CEventLog : public CProfileVisitor {
public:
    std::size_t SectionCap() const override { return 8; }
    std::size_t KeyCap() const override { return 8; }
    std::size_t ValueCap() const override { return 8; }
    Next OnSection(const CProfileField& f) override { return Note('S', f, Next::Take); }
    Next OnKey(const CProfileField& f) override { return Note('K', f, Next::Take); }
    Next OnValue(const CProfileField& f) override { return Note('V', f, Next::Skip); }
    std::string log;

private:
    Next Note(char kind, const CProfileField& f, Next next) {
        log += kind;
        log.append(f.Kept().data(), f.Kept().size());
        log += '|' + std::to_string(f.Length()) + '|' + std::to_string(f.Last()) + '\n';
        return next;
    }
};

inline std::string_view Trim(std::string_view s) {
    return TrimProfileBlanks(s);
}

// The dialect written the plain way, on a whole file in memory: the value the lookup must find,
// or nothing. Files with a UTF-16 mark are left to the table tests.
inline std::optional<std::string> ReferenceLookup(std::string_view file, std::string_view section,
                                                  std::string_view key) {
    if (file.substr(0, 2) == "\xFF\xFE" || file.substr(0, 2) == "\xFE\xFF") return std::nullopt;
    if (file.substr(0, 3) == "\xEF\xBB\xBF") file.remove_prefix(3);
    section = Trim(section);
    key = Trim(key);
    bool bIn = false;
    bool bSeen = false;
    while (!file.empty()) {
        const std::size_t eol = file.find_first_of("\r\n");
        std::string_view line = Trim(file.substr(0, eol));
        file.remove_prefix(eol == std::string_view::npos ? file.size() : eol + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) continue;
            if (bSeen) return std::nullopt;
            bIn = bSeen = EqualsIgnoringAsciiCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!bIn || eq == std::string_view::npos) continue;
        if (!EqualsIgnoringAsciiCase(Trim(line.substr(0, eq)), key)) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return std::nullopt;
}

// Input: one byte of buffer size, one of chunk size, then the section name, a NUL, the key
// name, a NUL, and the file. Returns what went wrong, or the empty text.
inline std::string CheckProfileInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return {};
    const DWORD nSize = data[0];
    const std::size_t nChunk = 1 + data[1] % 64;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    auto field = [&rest]() {
        const std::size_t nul = rest.find('\0');
        std::string out(rest.substr(0, nul));
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
        return out;
    };
    const std::string section = field();
    const std::string key = field();
    const std::string_view file = rest;

    const int fd = ::memfd_create("profile-fuzz", MFD_CLOEXEC);
    if (fd < 0) return {};
    std::string error;
    if (::write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size())) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);

        std::vector<char> buf(nSize + 8, '\x5A');
        const DWORD n = AfxGetPrivateProfileString(section.c_str(), key.c_str(), "", buf.data(),
                                                   nSize, path.c_str());
        for (std::size_t i = nSize; i < buf.size(); ++i) {
            if (buf[i] != '\x5A') error += "wrote past the buffer; ";
        }
        if (nSize > 0) {
            if (n > nSize - 1 || std::strlen(buf.data()) != n) error += "bad result length; ";
            const auto expected = ReferenceLookup(file, section, key);
            if (expected && file.size() < 4096) {
                std::string cut = *expected;
                if (cut.size() > nSize - 1) cut.resize(Utf8SafeCut(cut.data(), nSize - 1));
                cut.resize(std::strlen(cut.c_str()));
                if (cut != std::string_view(buf.data(), n)) error += "differs from the reference; ";
            } else if (!expected && file.substr(0, 2) != "\xFF\xFE" &&
                       file.substr(0, 2) != "\xFE\xFF" && n != 0) {
                error += "found a value the reference does not; ";
            }
        } else if (n != 0) {
            error += "result for an empty buffer; ";
        }

        // The language lookup on the same file: the file's text, or the part of the key after its
        // first "." (no byte of a UTF-8 multibyte character can be a ".", whatever the bytes).
        char szText[kLanguageTextBufferSize] = "";
        AfxGetPrivateProfileString("String", key.c_str(), "", szText, sizeof szText, path.c_str());
        const std::size_t nDot = key.find('.');
        const std::string fallback = nDot == std::string::npos ? key : key.substr(nDot + 1);
        CMultiLanguage::s_strLanguageFile = path.c_str();
        if (CMultiLanguage::Translate(CString(key)).str() != (szText[0] ? szText : fallback)) {
            error += "Translate differs from the file's text or the fallback; ";
        }
        CMultiLanguage::s_strLanguageFile.Empty();
        if (CMultiLanguage::Translate(CString(key)).str() != fallback) {
            error += "Translate without a language file is not the fallback; ";
        }

        CEventLog whole;
        CEventLog pieces;
        ReadProfile(path.c_str(), whole);
        ReadProfile(path.c_str(), pieces, nChunk);
        if (whole.log != pieces.log) error += "chunk size changes the reading; ";
    }
    ::close(fd);
    return error;
}

}  // namespace profile_fuzz
