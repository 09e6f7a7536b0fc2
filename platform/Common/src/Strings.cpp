#include <Common/Strings.h>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/locale/encoding_utf.hpp>

#include <algorithm>

namespace Common {

std::wstring ToWString(const std::string& text)
{
    return boost::locale::conv::utf_to_utf<wchar_t>(text);
}

std::string ToSString(const std::wstring& text)
{
    return boost::locale::conv::utf_to_utf<char>(text);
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
        if (const int difference = LowerAscii(first[i]) - LowerAscii(second[i]))
            return difference;
    }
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
    return false;
}

} // namespace Common
