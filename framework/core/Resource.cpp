#include "Resource.h"

#include <map>
#include <utility>

#include "CString.h"
#ifdef _WIN32
#include "WideText.h"
#endif

namespace {
// Function-local so that registrations from other translation units' static initialisers
// always find it constructed, whatever order the linker gave them.
std::map<std::pair<ResourceKind, UINT>, std::span<const unsigned char>>& Table() {
    static std::map<std::pair<ResourceKind, UINT>, std::span<const unsigned char>> table;
    return table;
}

#ifdef _WIN32
// The executable itself: its resource section holds the icons, the strings and the version.
HINSTANCE ProgramModule() {
    return ::GetModuleHandleW(nullptr);
}
#else
// Any distinct non-null value serves: the handle is only compared and passed back to us.
char g_programModule;
HINSTANCE ProgramModule() {
    return reinterpret_cast<HINSTANCE>(&g_programModule);
}
#endif
}  // namespace

void CResourceTable::Register(ResourceKind kind, UINT nID, const void* pData, std::size_t nSize) {
    Table()[{kind, nID}] = {static_cast<const unsigned char*>(pData), pData ? nSize : 0};
}

std::span<const unsigned char> CResourceTable::Find(ResourceKind kind, UINT nID) {
    const auto& table = Table();
    const auto it = table.find({kind, nID});
    return it == table.end() ? std::span<const unsigned char>{} : it->second;
}

HINSTANCE AfxGetResourceHandle() {
    return ProgramModule();
}

HINSTANCE AfxFindStringResourceHandle(UINT nID) {
#ifdef _WIN32
    const wchar_t* pText = nullptr;
    if (::LoadStringW(ProgramModule(), nID, reinterpret_cast<LPWSTR>(&pText), 0) > 0)
        return ProgramModule();
#endif
    return CResourceTable::Find(ResourceKind::String, nID).empty() ? nullptr : ProgramModule();
}

BOOL CString::LoadString(UINT nID) {
    return LoadString(AfxFindStringResourceHandle(nID), nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
    if (hInstance == nullptr || hInstance != ProgramModule()) return FALSE;
#ifdef _WIN32
    // The executable's string table first (UTF-16 there); then the table linked in as data.
    const wchar_t* pText = nullptr;
    const int nLength = ::LoadStringW(hInstance, nID, reinterpret_cast<LPWSTR>(&pText), 0);
    if (nLength > 0) {
        m_str = WideToUtf8(std::wstring_view(pText, static_cast<std::size_t>(nLength)));
        return TRUE;
    }
#endif
    const auto bytes = CResourceTable::Find(ResourceKind::String, nID);
    if (bytes.empty()) return FALSE;
    // Stored with the terminating NUL; a text may also have been registered without one.
    std::size_t n = bytes.size();
    while (n > 0 && bytes[n - 1] == 0) --n;
    m_str.assign(reinterpret_cast<const char*>(bytes.data()), n);
    return TRUE;
}
