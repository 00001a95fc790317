#pragma once
// Our dialog templates as the in-memory DLGTEMPLATEEX that the dialog manager builds real
// dialogs from.

#include <vector>

#include "DialogTemplate.h"

/// The DLGTEMPLATEEX bytes (DWORD-aligned) of a template. Lists get CBS_NOINTEGRALHEIGHT, so
/// that the template's height is the dropped-down height as on the other backend (Common
/// Controls 6 would otherwise show its minimum-visible count of entries). The template's
/// position stands until the modal loop places the dialog.
std::vector<DWORD> AfxBuildDialogTemplateEx(const DlgTemplate& t);
