#include "LanguageFont.h"

#include <string_view>

#include "ProfileReader.h"
#include "TextHelpers.h"

namespace {

// Longer values than this are faulty whatever they hold: a face list of a few dozen names fits.
constexpr std::size_t kValueCap = 4096;

// How much of a name or value from the file a fault repeats, with its terminal controls shown:
// a face the system can take fits. A key is kept one byte longer, so that a key cut on reading
// is always cut again, between whole characters, and ends in "...".
constexpr std::size_t kShownBytes = 64;
constexpr ShownLimit kShown = ShownLimit::Bytes(kShownBytes);

// UTF-16 units of a UTF-8 text: one per character, two for one beyond U+FFFF (four bytes).
std::size_t Utf16Units(std::string_view s) {
    std::size_t n = 0;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;
    }
    return n;
}

// One pair of matching quotes around the whole value is dropped, as in every other lookup.
std::string_view Unquoted(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Takes the entries of the first [Font] section, each key once (the first one counts), and notes
// what is never read: a second section, a second Face or Size.
class CFontSectionReader : public CProfileVisitor {
public:
    explicit CFontSectionReader(LanguageFont& font) : m_font(font) {}

    std::size_t SectionCap() const override { return 4; }
    std::size_t KeyCap() const override { return kShownBytes + 1; }
    std::size_t ValueCap() const override { return kValueCap; }

    Next OnSection(const CProfileField& name) override {
        if (!name.IsWhole() || !EqualsIgnoringAsciiCase(name.Kept(), "Font")) return Next::Skip;
        if (m_bSeen) {
            Ignored(name.Line(),
                    "a second [Font] section is never read; only the first one counts");
            return Next::Skip;
        }
        m_bSeen = true;
        return Next::Take;
    }
    Next OnKey(const CProfileField& key) override {
        m_pending = Key::None;
        if (key.IsWhole() && EqualsIgnoringAsciiCase(key.Kept(), "Face")) {
            if (m_bFace) {
                Ignored(key.Line(), "a second Face entry is never read; only the first one counts");
            } else {
                m_pending = Key::Face;
            }
        } else if (key.IsWhole() && EqualsIgnoringAsciiCase(key.Kept(), "Size")) {
            if (m_bSize) {
                Ignored(key.Line(), "a second Size entry is never read; only the first one counts");
            } else {
                m_pending = Key::Size;
            }
        } else {
            Problem(key.Line(), "unknown entry " + QuotedText(key.Kept(), kShown) +
                                    " (only Face and Size are read)");
        }
        return m_pending == Key::None ? Next::Skip : Next::Take;
    }
    Next OnValue(const CProfileField& value) override {
        if (!value.IsWhole()) {
            Problem(value.Line(),
                    "the value is longer than " + std::to_string(kValueCap) + " bytes");
            if (m_pending == Key::Size) m_bSizeBad = true;
            return Next::Skip;
        }
        const std::string_view text = Unquoted(value.Kept());
        if (m_pending == Key::Face) {
            m_bFace = true;
            TakeFaces(text, value.Line());
        } else if (m_pending == Key::Size) {
            m_bSize = true;
            TakeSize(text, value.Line());
        }
        return Next::Skip;
    }

    bool SizeIsBad() const { return m_bSizeBad; }

private:
    enum class Key { None, Face, Size };

    void Problem(std::size_t nLine, std::string strWhat) {
        m_font.problems.push_back({nLine, std::move(strWhat)});
    }
    void Ignored(std::size_t nLine, std::string strWhat) {
        m_font.ignored.push_back({nLine, std::move(strWhat)});
    }
    void TakeFaces(std::string_view text, std::size_t nLine) {
        std::size_t nNumber = 0;
        while (true) {
            const std::size_t comma = text.find(',');
            const std::string_view face = TrimProfileBlanks(text.substr(0, comma));
            ++nNumber;
            if (face.empty()) {
                Problem(nLine, "face " + std::to_string(nNumber) + " of the list is empty");
            } else if (Utf16Units(face) > kMaxFaceNameUnits) {
                Problem(nLine, "face " + QuotedText(face, kShown) + " is longer than " +
                                   std::to_string(kMaxFaceNameUnits) + " UTF-16 units");
            } else {
                m_font.faces.emplace_back(face);
            }
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
    }
    // The digits' value counts, as in any decimal number: leading zeros change nothing, however
    // many there are. Past the largest size the value is not followed further, so that no
    // number of digits can overflow it.
    void TakeSize(std::string_view text, std::size_t nLine) {
        int n = 0;
        bool bWhole = !text.empty();
        for (const char c : text) {
            if (c < '0' || c > '9') bWhole = false;
            if (bWhole && n <= kMaxFontPoints) n = n * 10 + (c - '0');
        }
        if (!bWhole || n < kMinFontPoints || n > kMaxFontPoints) {
            m_bSizeBad = true;
            Problem(nLine,
                    "size " + QuotedText(text, kShown) + " is not a whole number of points from " +
                        std::to_string(kMinFontPoints) + " to " + std::to_string(kMaxFontPoints));
            return;
        }
        m_font.nPointSize = n;
    }

    LanguageFont& m_font;
    bool m_bSeen = false;
    bool m_bFace = false;
    bool m_bSize = false;
    bool m_bSizeBad = false;
    Key m_pending = Key::None;
};

}  // namespace

LanguageFont ReadLanguageFont(const char* pszLanguageFile) {
    LanguageFont font;
    CFontSectionReader reader(font);
    ReadProfile(pszLanguageFile, reader);
    // A size the dialogs cannot take voids the request: the template's font, as without one.
    if (reader.SizeIsBad()) {
        font.faces.clear();
        font.nPointSize = 0;
    }
    return font;
}
