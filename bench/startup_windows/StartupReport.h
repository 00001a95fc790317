#pragma once
// When QUORVEX_STARTUP_REPORT names a file, the time from the process entry to the first WM_PAINT
// of a dialog is appended there, in microseconds, for measure-startup-windows.py.

/// Notes the process entry (called first thing in wWinMain).
void NoteProcessEntry();
/// Called for every WM_PAINT of a dialog; writes the report at the first one.
void NoteDialogPaint();
