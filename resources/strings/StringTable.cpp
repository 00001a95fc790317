// The program's string table, registered by number as the dialog framework looks strings up.
#include "Resource.h"
#include "ResourceIds.h"

namespace {
// Only tested for being present and non-empty: it decides whether the calculator's system menu
// offers the About box.
constexpr char kAboutMenuEntry[] = "关于 Quorvex(&A)...";
const CResourceRegistration kRegisterAboutMenuEntry(ResourceKind::String, IDS_ABOUTBOX,
                                                    kAboutMenuEntry, sizeof kAboutMenuEntry);
}  // namespace
