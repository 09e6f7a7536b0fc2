/*
 * Pins the text form of points: coordinates are written with single spaces between them, and
 * reading accepts other white space too but changes the point only when every coordinate was read.
 */
#include <Geometry/Point.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Geometry::Point2d;
using Geometry::Point3d;

TEST(Point, WritesCoordinatesSeparatedBySpaces)
{
    std::ostringstream stream;
    stream << Point2d{1.5, -2} << '|' << Point3d{0, 1e-7, 3};
    EXPECT_EQ(stream.str(), "1.5 -2|0 1e-07 3");
}

TEST(Point, ReadsCoordinatesOrLeavesThePointUnchanged)
{
    Point3d point{7, 8, 9};
    std::istringstream good(" 1\t2\n3 rest");
    EXPECT_TRUE(good >> point);
    EXPECT_EQ(point, (Point3d{1, 2, 3}));

    // Nothing, one number short, and a third that is no number: the two good values before it must
    // not reach the point.
    for (const char* text : {"", "4 5", "4 5 x"}) {
        Point3d unchanged{7, 8, 9};
        std::istringstream bad(text);
        EXPECT_FALSE(bad >> unchanged) << '"' << text << '"';
        EXPECT_EQ(unchanged, (Point3d{7, 8, 9})) << '"' << text << '"';
    }

    Point2d flat{7, 8};
    std::istringstream partial("4");
    EXPECT_FALSE(partial >> flat);
    EXPECT_EQ(flat, (Point2d{7, 8}));
}

} // namespace
