#pragma once

#include <string>

namespace Common {

// Plain widening and narrowing: UTF-8 narrow text, UTF-32 wide text.
std::wstring ToWString(const std::string& text);
std::string ToSString(const std::wstring& text);

// Compares two texts ignoring the case of ASCII letters: below 0, 0 or above 0
// as the first sorts before, with or after the second.
int CompareNoCase(const std::string& first, const std::string& second);

} // namespace Common
