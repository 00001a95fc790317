#pragma once
// The face a language chooses for the dialogs (shared/DialogFont.cpp), and the installed font
// family of a name (each backend's DialogFont.cpp).

#include <vector>

#include "CString.h"
#include "DialogTemplate.h"
#include "WindowDefs.h"

class CDialog;

/// The installed font family of this name, as the system spells it; empty when there is none.
/// Names are compared as Windows compares font names, in any letter case (here: of A to Z), and
/// only with the system's list of families: a face that the font configuration would substitute
/// does not count.
CString AfxFindFontFamily(LPCTSTR lpszFace);
/// Whether AfxFindFontFamily finds a family of this name.
BOOL AfxIsFontFamilyInstalled(LPCTSTR lpszFace);
/// Makes the dialogs opened from now on (but those with m_bLanguageFont FALSE) use the first of
/// faces that is installed, at nPointSize points (0: the template's size), instead of their
/// template's font. Returns the family taken, as the system spells it; empty when none is
/// installed, and then, as after an empty list, every dialog keeps its template's font.
CString AfxSetDialogFont(const std::vector<CString>& faces, int nPointSize);
/// The template that dlg is made from: tmpl itself, or a copy in the face that AfxSetDialogFont
/// chose.
DlgTemplate AfxDialogTemplateFor(const CDialog& dlg, const DlgTemplate& tmpl);
