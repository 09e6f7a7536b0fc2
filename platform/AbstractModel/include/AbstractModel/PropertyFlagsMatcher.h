#pragma once

#include <cstdint>

namespace AbstractModel {

// Chooses properties by their flags: every required bit set, no excluded bit.
class PropertyFlagsMatcher {
public:
    constexpr PropertyFlagsMatcher(std::uint8_t required, std::uint8_t excluded)
        : required_(required), excluded_(excluded) {}

    constexpr bool Matches(unsigned int flags) const
    {
        return (flags & required_) == required_ && (flags & excluded_) == 0;
    }

private:
    std::uint8_t required_;
    std::uint8_t excluded_;
};

} // namespace AbstractModel
