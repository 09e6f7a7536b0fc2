/*
 * Compares points exactly and streams them as space-separated coordinates.
 */
#include <Geometry/Point.h>

#include <istream>
#include <ostream>

namespace Geometry {

bool operator==(const Point2d& a, const Point2d& b)
{
    // There is no tolerance: 0.1 + 0.2 differs from 0.3, and a NaN coordinate makes a point
    // unequal to itself.
    return a.x == b.x && a.y == b.y;
}

bool operator!=(const Point2d& a, const Point2d& b)
{
    return !(a == b);
}

bool operator==(const Point3d& a, const Point3d& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool operator!=(const Point3d& a, const Point3d& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& stream, const Point2d& point)
{
    // At the default precision of six digits 0.1234567 becomes 0.123457, so a point read back can
    // compare unequal.
    return stream << point.x << ' ' << point.y;
}

std::istream& operator>>(std::istream& stream, Point2d& point)
{
    Point2d read;
    // For "1 a" the local x becomes 1 before y fails, yet point keeps both old values.
    if (stream >> read.x >> read.y)
        point = read;
    return stream;
}

std::ostream& operator<<(std::ostream& stream, const Point3d& point)
{
    return stream << point.x << ' ' << point.y << ' ' << point.z;
}

std::istream& operator>>(std::istream& stream, Point3d& point)
{
    Point3d read;
    if (stream >> read.x >> read.y >> read.z)
        point = read;
    return stream;
}

} // namespace Geometry
