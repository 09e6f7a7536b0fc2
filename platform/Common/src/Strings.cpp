/*
 * Converts between narrow and wide text one character at a time, without decoding any encoding,
 * and compares or parses text with ASCII case folding, whatever the current locale.
 */
#include <Common/Strings.h>

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <cstdint>

namespace Common {

std::wstring ToWString(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    // The unsigned cast keeps byte 0xE9 as character 0xE9; a signed char would sign-extend it.
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return wchar_t(static_cast<unsigned char>(c)); });
    return wide;
}

std::string ToSString(const std::wstring& text)
{
    std::string narrow(text.size(), '\0');
    std::transform(text.begin(), text.end(), narrow.begin(), [](wchar_t c) {
        // One character gives one byte, so the length is kept; L'\x20AC' becomes '?'.
        return std::uint32_t(c) <= 0xFFu ? char(static_cast<unsigned char>(c)) : '?';
    });
    return narrow;
}

namespace {

int LowerAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

} // namespace

int CompareNoCase(const std::string& first, const std::string& second)
{
    const auto length = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Only the sign matters to callers: "a" against "B" gives 97 - 98 = -1.
        if (const int difference = LowerAscii(first[i]) - LowerAscii(second[i]))
            return difference;
    }
    // With equal common parts the shorter text sorts first, so "ab" precedes "abc".
    return first.size() < second.size() ? -1 : first.size() > second.size() ? 1 : 0;
}

bool ToBool(const std::wstring& text, bool& result)
{
    // Compared as ASCII, so that no locale's case rules widen what is accepted.
    const auto is = [&text](const wchar_t* word) {
        return boost::algorithm::iequals(text, word, std::locale::classic());
    };
    if (is(L"true") || text == L"1") {
        result = true;
        return true;
    }
    if (is(L"false") || text == L"0") {
        result = false;
        return true;
    }
    // Unrecognised text, including " true" with its space, leaves result untouched.
    return false;
}

} // namespace Common
