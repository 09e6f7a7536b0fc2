// Reads outside bytes as a stored property text, with StringToAny for every
// value type it reads: a read either gives a value of its type, or fails and
// leaves the output as it was.

#include <QelModel/PropertyValueConversions.h>

#include <Common/Color.h>
#include <Geometry/Point.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Stands in the output beforehand: a type that no read gives.
struct Untouched {};

template <typename T>
void CheckRead(const std::string& text)
{
    boost::any out = Untouched{};
    const bool read = QelModel::StringToAny<T>(text, out);
    if (read ? !boost::any_cast<T>(&out) : !boost::any_cast<Untouched>(&out))
        std::abort();
    // A value that was read writes out as text again.
    if (read)
        QelModel::AnyToString(out);
}

template <typename... T>
void CheckReads(const std::string& text)
{
    (CheckRead<T>(text), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckReads<bool, short, unsigned short, int, unsigned int, long, unsigned long, float, double, std::string,
               Common::Color, Geometry::Point2d, Geometry::Point3d>(
        std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
