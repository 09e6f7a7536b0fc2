#pragma once

#include <string>

namespace Common {

// Plain widening and narrowing: UTF-8 narrow text, UTF-32 wide text.
std::wstring ToWString(const std::string& text);
std::string ToSString(const std::wstring& text);

// Compares two texts ignoring the case of ASCII letters: below 0, 0 or above 0
// as the first sorts before, with or after the second.
int CompareNoCase(const std::string& first, const std::string& second);

// Reads a boolean text into result and answers whether it was one. Stand-in
// decision: exactly "true", "1", "false" or "0", ASCII case ignored; no white
// space or anything else around them. Result is unchanged on false.
bool ToBool(const std::wstring& text, bool& result);

} // namespace Common
