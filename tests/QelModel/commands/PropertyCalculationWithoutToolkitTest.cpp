// The property calculation where the chemistry toolkit could not be loaded.
#include "CalculationFixture.h"
#include "ChemToolkitSupport.h"

#include <QelModel/BasicMoleculePropertiesCalculator.h>
#include <QelModel/CmdCalculateBasicMoleculeProperties.h>

#include <gtest/gtest.h>

namespace {

using namespace QelTesting;

// Checks that, with no toolkit loaded, both the calculator and the command throw instead of
// skipping molecules, and that the failed run leaves no counts, submissions or formulas behind.
struct WithoutToolkit : ::testing::Test, CalculationDocument {
};

TEST_F(WithoutToolkit, EveryStoredFormatThrowsAndNothingIsCounted)
{
    QelModel::BasicMoleculePropertiesCalculator calculator(manager);
    // Even "sdf", a format name with no toolkit id, throws here: the missing toolkit shows before
    // an unsupported format could be counted as skipped.
    for (const auto& [format, bytes] : {std::pair<std::string, std::string>{"qvx", NativeForm("caffeine.mol")},
                                        {"mol", FixtureText("caffeine.mol")},
                                        {"sdf", "anything"}})
        EXPECT_FALSE(ThrownMessage([&] { calculator.Process(1, format, BufferOf(bytes)); }).empty()) << format;
    EXPECT_EQ(calculator.GetTotalProcessedCount(), 0u);
    EXPECT_EQ(calculator.GetTotalSkippedCount(), 0u);
}

TEST_F(WithoutToolkit, TheCommandThrowsAndStoresNothing)
{
    // One molecule is loaded in the document and one is stored as bytes, so the final checks cover
    // both kinds of input.
    const auto loaded = document->GetObjectId(LoadMolecule(*document, "caffeine.mol"));
    const auto stored = Store("qvx", NativeForm("alanine.mol"));
    QelModel::CmdCalculateBasicMoleculeProperties command;
    EXPECT_THROW(command.Do(document.get()), Common::Exception);
    EXPECT_EQ(command.GetUpdateHint(), 0u);
    EXPECT_EQ(command.GetProcessedCount(), 0u);
    EXPECT_TRUE(storage.TestSeamSubmissions().empty());
    EXPECT_FALSE(Formula(loaded));
    EXPECT_FALSE(Formula(stored));
}

} // namespace
