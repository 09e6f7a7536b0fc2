/*
 * Fills an exception either from a code, with what() reading like "error 0x1100002" and
 * GetMessage() empty, or from a message, with what() its narrowed copy and GetCode() 0.
 */
#include <Common/Exception.h>
#include <Common/Strings.h>

#include <cstdio>

namespace Common {
namespace {
std::string CodeText(std::uint32_t code)
{
    char text[32];
    std::snprintf(text, sizeof text, "error 0x%X", code);
    return text;
}
} // namespace

Exception::Exception(std::uint32_t code, int detail)
    : std::runtime_error(CodeText(code)), code_(code), detail_(detail) {}

Exception::Exception(const std::wstring& message, int detail)
    : std::runtime_error(ToSString(message)), detail_(detail), message_(message) {}

} // namespace Common
