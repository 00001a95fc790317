#include "Resource.h"

#include <map>
#include <utility>

#include "CString.h"

namespace {
// Function-local so that registrations from other translation units' static initialisers
// always find it constructed, whatever order the linker gave them.
std::map<std::pair<ResourceKind, UINT>, std::span<const unsigned char>>& Table() {
    static std::map<std::pair<ResourceKind, UINT>, std::span<const unsigned char>> table;
    return table;
}

// Any distinct non-null value serves: the handle is only compared and passed back to us.
char g_programModule;
HINSTANCE const kProgramModule = reinterpret_cast<HINSTANCE>(&g_programModule);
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
    return kProgramModule;
}

HINSTANCE AfxFindStringResourceHandle(UINT nID) {
    return CResourceTable::Find(ResourceKind::String, nID).empty() ? nullptr : kProgramModule;
}

BOOL CString::LoadString(UINT nID) {
    return LoadString(AfxFindStringResourceHandle(nID), nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
    if (hInstance != kProgramModule) return FALSE;
    const auto bytes = CResourceTable::Find(ResourceKind::String, nID);
    if (bytes.empty()) return FALSE;
    // Stored with the terminating NUL; a text may also have been registered without one.
    std::size_t n = bytes.size();
    while (n > 0 && bytes[n - 1] == 0) --n;
    m_str.assign(reinterpret_cast<const char*>(bytes.data()), n);
    return TRUE;
}
