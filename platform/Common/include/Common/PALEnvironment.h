#pragma once
// The process environment, as the platform layer reads it.

#include <string>

namespace Common {

class PALEnvironment {
public:
    // The variable's value, widened; empty when the variable is unset or empty.
    static std::wstring GetEnvironmentVariable(const std::wstring& name);
};

} // namespace Common
