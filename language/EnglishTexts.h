#pragma once

#include <string_view>

/// The text that the English language file shipped with this build gives a language key, found
/// as the window finds it: in the first [String] section, the first entry of that name in any
/// ASCII letter case, blanks around name and value dropped, and one pair of quotes around the
/// whole value dropped. Empty when the file gives the key no text.
std::string_view ShippedEnglishText(std::string_view key);
