#pragma once

#include <string>

namespace Common {

// Plain widening and narrowing: each byte of narrow text is the character of
// that number (Latin-1), so every byte comes back after a round trip.
// Stand-in decision: narrowing keeps the characters that fit in a byte and
// writes '?' for each other one.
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
