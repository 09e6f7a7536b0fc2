// A registered name formatted after the module's per-thread stream holder is
// gone, as from an exit-time destructor that runs after the holder's own.

#include "ModuleStatics.h"

#include "GroupingLocale.h"

#include <QelModel/RegisteredPropertyName.h>

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

using Holder = Common::ThreadLocalData<std::wostringstream, QelModel::StreamCreator>;

// The holder's destructor runs here as it does at exit, and a new holder
// takes its place afterwards for the module's own exit.
TEST(RegisteredPropertyNameWithoutHolder, IsTheSameTextWithoutDigitGrouping)
{
    ASSERT_EQ(QelModel::RegisteredPropertyName(123456), L"C123456");
    Holder& holder = QelModel::registeredNameStreams;
    holder.~Holder();
    std::wstring name, negative;
    {
        QelTesting::GlobalGroupingLocale grouping;
        name = QelModel::RegisteredPropertyName(123456);
        negative = QelModel::RegisteredPropertyName(-15);
    }
    new (&holder) Holder;
    EXPECT_EQ(name, L"C123456");
    EXPECT_EQ(negative, L"C-15");
    EXPECT_EQ(QelModel::RegisteredPropertyName(7), L"C7");
}

} // namespace
