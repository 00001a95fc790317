#pragma once
// Our dialog templates as the in-memory DLGTEMPLATEEX that the dialog manager builds real
// dialogs from.

#include <vector>

#include "DialogTemplate.h"

/// The DLGTEMPLATEEX bytes (DWORD-aligned) of a template. Lists get CBS_NOINTEGRALHEIGHT, so
/// that the template's height is the dropped-down height as on the other backend (Common
/// Controls 6 would otherwise show its minimum-visible count of entries); a top-level dialog
/// is centred (DS_CENTER) on its owner or the screen.
std::vector<DWORD> AfxBuildDialogTemplateEx(const DlgTemplate& t);
