#pragma once

#include <iosfwd>

#include "LanguageCheck.h"

/// Writes what `lang-check` found, for a person: the file chosen, each list of keys and entries,
/// the faults with their lines, and a verdict. Names and paths come from the files, so their
/// terminal controls are shown, not obeyed.
void PrintLanguageCheck(std::ostream& out, const LanguageFileCheck& check);
