#pragma once
// The face a language chooses for the dialogs (shared/DialogFont.cpp), and whether a font family
// is installed (each backend's DialogFont.cpp).

#include <vector>

#include "CString.h"
#include "DialogTemplate.h"
#include "WindowDefs.h"

class CDialog;

/// Whether a font family of exactly this name is installed (the system's list of families; a
/// face that the font configuration would substitute does not count).
BOOL AfxIsFontFamilyInstalled(LPCTSTR lpszFace);
/// Makes the dialogs opened from now on (but those with m_bLanguageFont FALSE) use the first of
/// faces that is installed, at nPointSize points (0: the template's size), instead of their
/// template's font. Returns the face taken; empty when none is installed, and then, as after an
/// empty list, every dialog keeps its template's font.
CString AfxSetDialogFont(const std::vector<CString>& faces, int nPointSize);
/// The template that dlg is made from: tmpl itself, or a copy in the face that AfxSetDialogFont
/// chose.
DlgTemplate AfxDialogTemplateFor(const CDialog& dlg, const DlgTemplate& tmpl);
