#include "NativeProperties.h"
#include "NativeReading.h"

#include <Common/Color.h>
#include <Geometry/Point.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorin::NativeProperties {
namespace {

// The value types that the form carries; a value's type number is its place
// in this list, counted from 1.
using Carried = std::tuple<bool, short, unsigned short, int, unsigned int, long, unsigned long, float, double,
                           std::string, std::wstring, Common::Color, Geometry::Point2d, Geometry::Point3d>;
using Places = std::make_index_sequence<std::tuple_size_v<Carried>>;
template <std::size_t Place>
using CarriedAt = std::tuple_element_t<Place, Carried>;

// The fewest bytes a property takes: an empty name, flags, type number and a
// one-byte value.
constexpr std::uint64_t SmallestProperty = 1 + 4 + 1 + 1;

template <std::size_t Size>
using Bits = std::conditional_t<Size == 1, std::uint8_t,
                                std::conditional_t<Size == 2, std::uint16_t,
                                                   std::conditional_t<Size == 4, std::uint32_t, std::uint64_t>>>;

// A number as the bits of its own size, lowest byte first, as the archive
// writes its words.
template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
void Put(CompressionArchive& archive, Number number)
{
    Bits<sizeof(Number)> bits;
    static_assert(sizeof bits == sizeof number);
    std::memcpy(&bits, &number, sizeof bits);
    for (std::size_t i = 0; i < sizeof bits; ++i)
        archive << BYTE(bits >> (8 * i));
}

template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
void Get(CompressionArchive& archive, Number& number)
{
    Bits<sizeof(Number)> bits = 0;
    for (std::size_t i = 0; i < sizeof bits; ++i) {
        BYTE byte = 0;
        archive >> byte;
        bits |= Bits<sizeof(Number)>(Bits<sizeof(Number)>(byte) << (8 * i));
    }
    std::memcpy(&number, &bits, sizeof bits);
}

// A bool goes as one byte, 1 or 0; any other byte reads as true.
void Put(CompressionArchive& archive, bool value) { archive << BYTE(value ? 1 : 0); }
void Get(CompressionArchive& archive, bool& value)
{
    BYTE byte = 0;
    archive >> byte;
    value = byte != 0;
}

void Put(CompressionArchive& archive, const std::string& text) { archive << CStringA(text); }
void Get(CompressionArchive& archive, std::string& text) { text = ReadText(archive); }

// A wide text goes as its count of characters, then each as a DWORD.
void Put(CompressionArchive& archive, const std::wstring& text)
{
    archive << DWORD(text.size());
    for (const wchar_t character : text)
        archive << DWORD(character);
}
void Get(CompressionArchive& archive, std::wstring& text)
{
    DWORD count = 0;
    archive >> count;
    if (count > archive.GetBytesLeft() / 4)
        Refuse(CArchiveException::badIndex);
    text.resize(count);
    for (auto& character : text) {
        DWORD read = 0;
        archive >> read;
        character = wchar_t(read);
    }
}

void Put(CompressionArchive& archive, const Common::Color& color) { archive << DWORD(color.GetValue()); }
void Get(CompressionArchive& archive, Common::Color& color)
{
    DWORD value = 0;
    archive >> value;
    color = Common::Color(value);
}

void Put(CompressionArchive& archive, const Geometry::Point2d& point)
{
    Put(archive, point.x);
    Put(archive, point.y);
}
void Get(CompressionArchive& archive, Geometry::Point2d& point)
{
    Get(archive, point.x);
    Get(archive, point.y);
}

void Put(CompressionArchive& archive, const Geometry::Point3d& point)
{
    Put(archive, point.x);
    Put(archive, point.y);
    Put(archive, point.z);
}
void Get(CompressionArchive& archive, Geometry::Point3d& point)
{
    Get(archive, point.x);
    Get(archive, point.y);
    Get(archive, point.z);
}

// The type number of a value, 0 for a type that the form does not carry.
template <std::size_t... Place>
BYTE TypeNumber(const boost::any& value, std::index_sequence<Place...>)
{
    BYTE number = 0;
    ((value.type() == typeid(CarriedAt<Place>) && (number = BYTE(Place + 1))) || ...);
    return number;
}

template <std::size_t... Place>
void PutValue(CompressionArchive& archive, BYTE number, const boost::any& value, std::index_sequence<Place...>)
{
    (void)((number == Place + 1 && (Put(archive, boost::any_cast<const CarriedAt<Place>&>(value)), true)) || ...);
}

template <std::size_t... Place>
boost::any GetValue(CompressionArchive& archive, BYTE number, std::index_sequence<Place...>)
{
    boost::any value;
    const auto get = [&](auto read) {
        Get(archive, read);
        value = read;
        return true;
    };
    if (!((number == Place + 1 && get(CarriedAt<Place>())) || ...))
        Refuse(CArchiveException::badSchema);
    return value;
}

// An object's user properties, in order.
struct PropertyList : PropertyEnumerator {
    explicit PropertyList(const Object& object) { object.EnumerateUserProperties(*this); }
    void EnumerateProperty(const CStringA& name, const DataStorage& storage) override
    {
        properties.emplace_back(std::string(name.GetString(), std::size_t(name.GetLength())), &storage);
    }
    std::vector<std::pair<std::string, const DataStorage*>> properties;
};

// The bytes that a value of a carried type is written as.
std::vector<BYTE> Encoded(BYTE number, const boost::any& value)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    CompressionArchive compression(archive);
    PutValue(compression, number, value, Places());
    archive.Close();
    return file.Detach();
}

} // namespace

bool HasAny(const Object& object) { return !PropertyList(object).properties.empty(); }

void Write(CompressionArchive& archive, const Object& object)
{
    const PropertyList list(object);
    DWORD count = 0;
    for (const auto& property : list.properties)
        count += TypeNumber(property.second->GetValue(), Places()) != 0 ? 1 : 0;
    archive << count;
    for (const auto& [name, storage] : list.properties)
        if (const BYTE number = TypeNumber(storage->GetValue(), Places())) {
            archive << CStringA(name) << DWORD(storage->GetFlags()) << number;
            PutValue(archive, number, storage->GetValue(), Places());
        }
}

void Read(CompressionArchive& archive, Object& object)
{
    DWORD count = 0;
    archive >> count;
    if (count > archive.GetBytesLeft() / SmallestProperty)
        Refuse(CArchiveException::badIndex);
    for (DWORD i = 0; i < count; ++i) {
        std::string name;
        DWORD flags = 0;
        BYTE number = 0;
        Get(archive, name);
        archive >> flags >> number;
        object.SetUserProperty(name, DataStorage(GetValue(archive, number, Places()), flags));
    }
}

bool AreReadBackOf(const Object& read, const Object& written)
{
    const PropertyList readList(read), writtenList(written);
    const auto& a = readList.properties;
    const auto& b = writtenList.properties;
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& value = b[i].second->GetValue();
        const BYTE number = TypeNumber(value, Places());
        if (number == 0 || a[i].first != b[i].first || a[i].second->GetFlags() != b[i].second->GetFlags()
            || a[i].second->GetValue().type() != value.type()
            || Encoded(number, a[i].second->GetValue()) != Encoded(number, value))
            return false;
    }
    return true;
}

} // namespace Quorin::NativeProperties
