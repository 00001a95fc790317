#pragma once
// What the backends tell the application object about the windows they destroy.

#include "afxwin.h"

/// Called by each backend when the window of pWnd (its permanent wrapper) is destroyed: the
/// application drops its main-window reference when it named that wrapper.
void AfxNoteWindowDestroyed(const CWnd* pWnd);
