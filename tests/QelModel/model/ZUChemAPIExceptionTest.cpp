/*
 * Checks the exception object through which the toolkit hands over its reason: the text is empty
 * at first, each new reason replaces the last, and a copy keeps its own.
 */
#include <QelModel/ZUChemAPIBinding.h>

#include <gtest/gtest.h>

namespace {

using QelModel::ZUChemAPIException;

TEST(ZUChemAPIException, StartsWithoutAReason)
{
    const ZUChemAPIException exception;
    EXPECT_STREQ(exception.GetReason(), "");
    EXPECT_EQ(exception.GetWideReason(), L"");
}

TEST(ZUChemAPIException, KeepsTheLastReasonTheToolkitGives)
{
    ZUChemAPIException exception;
    iZUChemAPIException& toolkitSide = exception;
    toolkitSide.SetExceptionData("first");
    toolkitSide.SetExceptionData("Bad atom \xC5 at line 4");
    EXPECT_STREQ(toolkitSide.GetReason(), "Bad atom \xC5 at line 4");
    // A lone C5 byte is not valid UTF-8, yet it must widen to U+00C5.
    EXPECT_EQ(exception.GetWideReason(), L"Bad atom \u00C5 at line 4");
    // A null reason counts as an empty one and clears the earlier text.
    toolkitSide.SetExceptionData(nullptr);
    EXPECT_EQ(exception.GetWideReason(), L"");
}

TEST(ZUChemAPIException, CopiesKeepTheirOwnReason)
{
    ZUChemAPIException original;
    original.SetExceptionData("read failed");
    ZUChemAPIException copy(original);
    ZUChemAPIException assigned;
    assigned = original;
    original.SetExceptionData("changed");
    EXPECT_STREQ(copy.GetReason(), "read failed");
    EXPECT_STREQ(assigned.GetReason(), "read failed");
}

} // namespace
