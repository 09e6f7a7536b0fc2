#pragma once
// Points of the plane and of space, with their narrow text form.
//
// Text form: the coordinates in order, separated by single spaces ("x y",
// "x y z"), each written with the stream's own floating-point formatting.
// Reading skips white space before each coordinate and ignores what follows the
// last one; a missing or unreadable coordinate sets failbit and leaves the point
// unchanged.

#include <iosfwd>

namespace Geometry {

// Default visibility, as the library exports them: a module built with hidden
// visibility can then export templates instantiated for them.
struct __attribute__((visibility("default"))) Point2d {
    double x = 0.0;
    double y = 0.0;
};

struct __attribute__((visibility("default"))) Point3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

bool operator==(const Point2d& a, const Point2d& b);
bool operator!=(const Point2d& a, const Point2d& b);
bool operator==(const Point3d& a, const Point3d& b);
bool operator!=(const Point3d& a, const Point3d& b);

std::ostream& operator<<(std::ostream& stream, const Point2d& point);
std::istream& operator>>(std::istream& stream, Point2d& point);
std::ostream& operator<<(std::ostream& stream, const Point3d& point);
std::istream& operator>>(std::istream& stream, Point3d& point);

} // namespace Geometry
