#pragma once
// A colour as one 32-bit value: alpha in the high byte, then red, green and
// blue (0xAARRGGBB), so that 0xFF000000 is opaque black.
//
// Text form: the four components as decimal numbers from 0 to 255, in the order
// red, green, blue, alpha, separated by single spaces ("255 128 0 255").
// Reading skips white space before each component and ignores what follows the
// last one; a missing, unreadable or out-of-range component sets failbit and
// leaves the colour unchanged.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Common {

// Default visibility, as the library exports it: a module built with hidden
// visibility can then export templates instantiated for it.
class __attribute__((visibility("default"))) Color {
public:
    explicit Color(std::uint32_t value = 0xFF000000) : value_(value) {}

    void SetRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 0xFF);
    // Reads the colour's text form, with nothing but white space after it;
    // false, with the colour unchanged, when the text is not one.
    bool SetRGB(const std::string& text);

    std::uint32_t GetValue() const { return value_; }
    std::uint8_t GetRed() const { return Component(16); }
    std::uint8_t GetGreen() const { return Component(8); }
    std::uint8_t GetBlue() const { return Component(0); }
    std::uint8_t GetAlpha() const { return Component(24); }

    friend bool operator==(const Color& a, const Color& b) { return a.value_ == b.value_; }
    friend bool operator!=(const Color& a, const Color& b) { return a.value_ != b.value_; }

private:
    std::uint8_t Component(int shift) const { return static_cast<std::uint8_t>(value_ >> shift); }

    std::uint32_t value_;
};

std::ostream& operator<<(std::ostream& stream, const Color& color);
std::istream& operator>>(std::istream& stream, Color& color);

} // namespace Common
