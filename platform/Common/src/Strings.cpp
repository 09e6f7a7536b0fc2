#include <Common/Strings.h>

#include <boost/locale/encoding_utf.hpp>

namespace Common {

std::wstring ToWString(const std::string& text)
{
    return boost::locale::conv::utf_to_utf<wchar_t>(text);
}

std::string ToSString(const std::wstring& text)
{
    return boost::locale::conv::utf_to_utf<char>(text);
}

} // namespace Common
