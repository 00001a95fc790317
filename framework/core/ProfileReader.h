#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// A streaming reader of INI text in the dialect of the Windows profile-string service.
///
/// Translators edit these files by hand, so the reader takes anything: it reads only regular
/// files, in fixed-size chunks, keeps at most a caller-chosen prefix of each name and value, and
/// lets its visitor end the reading as soon as the answer is known. A file that starts with a
/// UTF-16 byte-order mark is converted to UTF-8 on the way; a UTF-8 mark is dropped.

/// A section name, key name or value without its outer blanks, of which only the first `Cap()`
/// bytes are kept while `Length()` tells the full length.
class CProfileField {
public:
    explicit CProfileField(std::size_t nCap = 0) : m_nCap(nCap) {}

    /// The kept bytes of the text: all of it when `IsWhole()`.
    std::string_view Kept() const {
        return std::string_view(m_bytes).substr(
            0, m_nLength < m_bytes.size() ? m_nLength : m_bytes.size());
    }
    std::size_t Length() const { return m_nLength; }
    bool IsWhole() const { return m_nLength <= m_bytes.size(); }
    /// The text's last byte (0 when the text is empty), known even when the text was not kept.
    unsigned char Last() const { return m_chLast; }
    std::size_t Cap() const { return m_nCap; }
    /// The number of the line the text is on, counting from 1 (a value is on its key's line).
    std::size_t Line() const { return m_nLine; }
    void SetLine(std::size_t nLine) { m_nLine = nLine; }

    void Reset(std::size_t nCap) {
        m_nCap = nCap;
        m_bytes.clear();
        m_nSeen = 0;
        m_nLength = 0;
        m_chLast = 0;
    }
    /// Takes bytes that continue the text (the caller has already dropped leading blanks).
    void Append(const char* p, std::size_t n);

private:
    std::string m_bytes;        // the first m_nCap bytes seen, trailing blanks included
    std::size_t m_nCap = 0;     // how many bytes to keep
    std::size_t m_nSeen = 0;    // bytes seen so far
    std::size_t m_nLength = 0;  // bytes up to and including the last non-blank one
    unsigned char m_chLast = 0;
    std::size_t m_nLine = 0;
};

/// What the reader reports, in file order, and how the visitor steers it.
class CProfileVisitor {
public:
    enum class Next {
        Skip,  // not interested: pass over the section's entries, or over the entry's value
        Take,  // show me the section's entries, or the entry's value
        Stop   // the answer is known: stop reading the file
    };
    virtual ~CProfileVisitor() = default;

    /// How many bytes of each kind of text the visitor needs to decide; more are not kept.
    virtual std::size_t SectionCap() const = 0;
    virtual std::size_t KeyCap() const = 0;
    virtual std::size_t ValueCap() const = 0;

    /// A section header "[name]".
    virtual Next OnSection(const CProfileField& name) = 0;
    /// A "key=value" line inside a section whose header was answered with Take.
    virtual Next OnKey(const CProfileField& key) = 0;
    /// The value of an entry whose key was answered with Take; Skip and Take both go on.
    virtual Next OnValue(const CProfileField& value) = 0;
};

struct ProfileReadResult {
    bool bOpened = false;          // a regular file was opened and read
    std::uint64_t nBytesRead = 0;  // bytes taken from the file before the reading ended
};

/// Reads the INI file at pszPath, reporting to the visitor until it says Stop or the file ends.
/// Anything but a regular file (missing, a directory, a FIFO, a device) is not opened at all.
/// nChunk is the size of each read; only tests choose another than the default.
ProfileReadResult ReadProfile(const char* pszPath, CProfileVisitor& visitor,
                              std::size_t nChunk = 64 * 1024);

/// Drops blanks (space, tab) at both ends, as the profile service does with names.
std::string_view TrimProfileBlanks(std::string_view s);
