#pragma once
// The program's numbered resources: icons, string table entries and dialog templates, kept as
// data inside the executable and found by kind and number, as the dialog framework finds them.

#include <cstddef>
#include <span>

#include "wintypes.h"

enum class ResourceKind { Dialog, Icon, String };

/// Registry of the resources that the linked resource parts bring; filled during static
/// initialisation, read-only afterwards, so lookups need no lock.
class CResourceTable {
public:
    /// Adds or replaces a resource. The bytes are not copied: they must outlive the program's
    /// use of them, which static data does. A string is stored with its terminating NUL.
    static void Register(ResourceKind kind, UINT nID, const void* pData, std::size_t nSize);

    /// The bytes of a resource, or an empty span when there is none of that kind and number.
    static std::span<const unsigned char> Find(ResourceKind kind, UINT nID);
};

/// Registers one resource when constructed: resource parts define one per resource with static
/// storage duration, so linking a part is all it takes to make its resources available.
struct CResourceRegistration {
    CResourceRegistration(ResourceKind kind, UINT nID, const void* pData, std::size_t nSize) {
        CResourceTable::Register(kind, nID, pData, nSize);
    }
};

/// The module holding the program's resources (never null).
HINSTANCE AfxGetResourceHandle();

/// The module that holds string resource nID, or null when no linked part defines it.
HINSTANCE AfxFindStringResourceHandle(UINT nID);
