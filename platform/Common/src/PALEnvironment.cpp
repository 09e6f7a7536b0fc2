/*
 * Looks a variable up by its narrowed name; getenv gives null for an unset one, which must not
 * reach ToWString.
 */
#include <Common/PALEnvironment.h>
#include <Common/Strings.h>

#include <cstdlib>

namespace Common {

std::wstring PALEnvironment::GetEnvironmentVariable(const std::wstring& name)
{
    const char* value = std::getenv(ToSString(name).c_str());
    return value ? ToWString(value) : std::wstring();
}

} // namespace Common
