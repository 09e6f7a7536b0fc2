#include <Common/Strings.h>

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

} // namespace Common
