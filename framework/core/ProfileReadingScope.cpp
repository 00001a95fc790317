/*
 * Links a thread's live scopes from the innermost outwards: the constructor puts itself in front
 * and reads its file, the destructor restores the outer one, so scopes must end in reverse order
 * of their beginning.
 */
#include "ProfileReadingScope.h"

#include "Platform.h"

namespace {
thread_local CProfileReadingScope* t_pInnermostScope = nullptr;
}  // namespace

CProfileReadingScope::CProfileReadingScope(const char* pszPath)
    : m_path(pszPath ? pszPath : ""), m_pOuter(t_pInnermostScope) {
    t_pInnermostScope = this;
    platform::CReadFile file;
    if (!file.Open(m_path.c_str())) return;
    char chunk[16 * 1024];
    for (;;) {
        const long n = file.Read(chunk, sizeof chunk);
        if (n < 0) return;  // a read error: lookups read the file themselves
        if (n == 0) break;
        if (m_bytes.size() + static_cast<std::size_t>(n) > kMaxHeld) {
            m_bytes = std::string();
            return;
        }
        m_bytes.append(chunk, static_cast<std::size_t>(n));
    }
    m_bHeld = true;
}

CProfileReadingScope::~CProfileReadingScope() {
    t_pInnermostScope = m_pOuter;
}

const std::string* CProfileReadingScope::HeldBytes(const char* pszPath) {
    if (pszPath == nullptr) return nullptr;
    for (const CProfileReadingScope* p = t_pInnermostScope; p != nullptr; p = p->m_pOuter) {
        // The first scope with exactly this path decides, even when it holds nothing: an outer
        // scope's older bytes are not used instead.
        if (p->m_path == pszPath) return p->m_bHeld ? &p->m_bytes : nullptr;
    }
    return nullptr;
}
