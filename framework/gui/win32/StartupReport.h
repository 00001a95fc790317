#pragma once
// For the start-up measurement only: when QUORVEX_STARTUP_REPORT names a file, the time from the
// process entry to the first WM_PAINT of a dialog is written there, in microseconds.

/// Notes the process entry (called first thing in wWinMain).
void AfxNoteProcessEntry();
/// Called for every WM_PAINT of a dialog; writes the report at the first one.
void AfxNoteDialogPaint();
