#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Common {

// The framework's one exception type: a numeric code (domain in the high 16
// bits, index in the low 16 bits) or a message text.
class Exception : public std::runtime_error {
public:
    Exception(std::uint32_t code, int detail);
    Exception(const std::wstring& message, int detail);

    std::uint32_t GetCode() const { return code_; }
    int GetDetail() const { return detail_; }
    const std::wstring& GetMessage() const { return message_; }

private:
    std::uint32_t code_ = 0;
    int detail_ = 0;
    std::wstring message_;
};

} // namespace Common
