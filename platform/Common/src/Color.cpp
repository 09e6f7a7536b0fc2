#include <Common/Color.h>

#include <istream>
#include <ostream>
#include <sstream>

namespace Common {

void Color::SetRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    value_ = std::uint32_t{alpha} << 24 | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

bool Color::SetRGB(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    Color read;
    if (!(stream >> read) || !(stream >> std::ws).eof())
        return false;
    *this = read;
    return true;
}

std::ostream& operator<<(std::ostream& stream, const Color& color)
{
    // Components are widened so that they are written as numbers, not characters.
    return stream << unsigned{color.GetRed()} << ' ' << unsigned{color.GetGreen()} << ' '
                  << unsigned{color.GetBlue()} << ' ' << unsigned{color.GetAlpha()};
}

std::istream& operator>>(std::istream& stream, Color& color)
{
    // Read as signed numbers so that a negative component is rejected rather
    // than wrapped.
    int red, green, blue, alpha;
    if (!(stream >> red >> green >> blue >> alpha))
        return stream;
    for (int component : {red, green, blue, alpha}) {
        if (component < 0 || component > 0xFF) {
            stream.setstate(std::ios::failbit);
            return stream;
        }
    }
    color.SetRGB(red, green, blue, alpha);
    return stream;
}

} // namespace Common
