// Runs with LC_ALL naming a locale that is not installed, so that the user's
// default locale cannot be made.

#include "CommandFixture.h"

#include <QelModel/CmdSetOfflineObjectProperties.h>

#include <locale>

namespace {

struct MissingUserLocale : QelTesting::CommandFixture {};

TEST_F(MissingUserLocale, TheCommandFallsBackToTheClassicLocale)
{
    ASSERT_THROW(std::locale(""), std::runtime_error) << "the test needs LC_ALL to name a missing locale";
    QelModel::CmdSetOfflineObjectProperties command(storedId, {L"Count", L"Ratio"}, {L"42", L"0.5"});
    bool done = false;
    EXPECT_NO_THROW(done = command.Do(document.get()));
    EXPECT_TRUE(done);
    EXPECT_EQ(boost::any_cast<int>(StoredProperty(storedId, L"Count")), 42);
    EXPECT_EQ(boost::any_cast<double>(StoredProperty(storedId, L"Ratio")), 0.5);
}

} // namespace
