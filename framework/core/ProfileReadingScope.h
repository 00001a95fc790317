#pragma once

#include <cstddef>
#include <string>

/// While one lives on a thread, every reading of the one file it names on that thread takes the
/// bytes that the scope read when it began, instead of opening the file again: a run of lookups
/// in one language file (a window's texts) costs one reading, not one each, which is what a
/// window's start-up spends most of its file time on under Windows. A file that changes while the
/// scope lives is seen as it was; one that is not a regular file, cannot be read or is larger than
/// kMaxHeld is not held, and is read anew at every lookup as without a scope. Scopes nest; the
/// innermost one that names the path answers.
class CProfileReadingScope {
public:
    static constexpr std::size_t kMaxHeld = 1024 * 1024;

    explicit CProfileReadingScope(const char* pszPath);
    ~CProfileReadingScope();
    CProfileReadingScope(const CProfileReadingScope&) = delete;
    CProfileReadingScope& operator=(const CProfileReadingScope&) = delete;

    /// The bytes held for pszPath by this scope or an outer one, or null.
    static const std::string* HeldBytes(const char* pszPath);

private:
    std::string m_path;
    std::string m_bytes;
    bool m_bHeld = false;
    CProfileReadingScope* m_pOuter;
};
