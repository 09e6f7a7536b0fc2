#pragma once

#include <string>

namespace Common {

// Plain widening and narrowing: UTF-8 narrow text, UTF-32 wide text.
std::wstring ToWString(const std::string& text);
std::string ToSString(const std::wstring& text);

} // namespace Common
