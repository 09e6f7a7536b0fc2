/*
 * Tests the command that measures a document's loaded and stored molecules in one run. It takes
 * its molecules from the targets given or, without targets, from the selection or else the whole
 * document. The command keeps the processed and skipped counts and an update hint that shows
 * whether the last run went through. The fixture starts with two loaded molecules, and the tests
 * add stored ones as they need them.
 */
#include "CalculationFixture.h"
#include "ProgressRecorder.h"

#include <QelModel/CmdCalculateBasicMoleculeProperties.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace QelTesting;
using QelModel::CmdCalculateBasicMoleculeProperties;

struct CalculationCommand : ::testing::Test, CalculationDocument {
    // Members are set up in the order declared: the molecules must be loaded before their ids can
    // be asked for.
    Quorin::Molecule& caffeine = LoadMolecule(*document, "caffeine.mol");
    Quorin::Molecule& alanine = LoadMolecule(*document, "alanine.mol");
    AbstractModel::ObjectId caffeineId = document->GetObjectId(caffeine);
    AbstractModel::ObjectId alanineId = document->GetObjectId(alanine);
};

TEST_F(CalculationCommand, WithoutTargetsMeasuresLoadedAndStoredMolecules)
{
    const auto mol = Store("mol", FixtureText("caffeine.mol"));
    const auto native = Store("qvx", NativeForm("alanine.mol"));
    const auto garbage = Store("mol", "garbage");
    // An old value under the formula's name shows that a skipped molecule keeps what it had.
    database.FindStored(garbage)->properties[L"Molecular Formula"] = std::string("kept");

    CmdCalculateBasicMoleculeProperties command;
    EXPECT_TRUE(command.IsSuitable(document.get()));
    EXPECT_TRUE(command.DisplayWaitCursor(document.get()));
    EXPECT_TRUE(document->ApplyCommand(command));
    EXPECT_EQ(command.GetUpdateHint(), 0x400u);
    // The 2 loaded and 2 good stored molecules are measured, and the garbage is the one skip. The
    // four share a batch, so the storage sees a single submission.
    EXPECT_EQ(command.GetProcessedCount(), 4u);
    EXPECT_EQ(command.GetSkippedCount(), 1u);
    EXPECT_EQ(Formula(caffeineId), "C8H10N4O2");
    EXPECT_EQ(Formula(alanineId), "C3H7NO2");
    EXPECT_EQ(Formula(mol), "C8H10N4O2");
    EXPECT_EQ(Formula(native), "C3H7NO2");
    EXPECT_EQ(Formula(garbage), "kept");
    EXPECT_FALSE(Weight(garbage));
    EXPECT_FALSE(database.FindHeld(caffeineId)) << "a loaded molecule stays loaded only";
    ASSERT_EQ(storage.TestSeamSubmissions().size(), 1u);
    EXPECT_EQ(storage.TestSeamSubmissions()[0].entries, 4u);
}

TEST_F(CalculationCommand, TargetsGoLoadedFirstAndUnknownOnesAreLeftOut)
{
    const auto stored = Store("mol", FixtureText("caffeine.mol"));
    auto monitor = boost::make_shared<ProgressRecorder>();
    CmdCalculateBasicMoleculeProperties command(
        std::vector<AbstractModel::ObjectId>{stored, AbstractModel::ObjectId(), alanineId,
                                             {document->GetModelId(), 2, 0x80FFFFFF}});
    command.SetProgressMonitor(monitor);
    ASSERT_TRUE(command.Do(document.get()));
    // Of the 4 ids, the empty one and the unknown one are dropped before Begin, which therefore
    // announces 2.
    EXPECT_EQ(monitor->calls, (std::vector<std::string>{"Begin(Basic Molecule Properties Calculation, 2)", "End(5)"}));
    EXPECT_EQ(command.GetProcessedCount(), 2u);
    EXPECT_FALSE(Formula(caffeineId)) << "not a target";
    const auto& entries = storage.TestSeamSubmissions();
    ASSERT_EQ(entries.size(), 1u);

    // The same through the single-target constructor, and a copy without a monitor.
    CmdCalculateBasicMoleculeProperties one(caffeineId);
    one.SetProgressMonitor(monitor);
    // The caller owns what Copy returns. The copy keeps the target but not the monitor.
    const std::unique_ptr<Quorin::Command> copy(one.Copy());
    EXPECT_EQ(copy->GetUpdateHint(), 0u);
    monitor->calls.clear();
    ASSERT_TRUE(copy->Do(document.get()));
    EXPECT_TRUE(monitor->calls.empty()) << "the copy has no monitor";
    EXPECT_EQ(Formula(caffeineId), "C8H10N4O2");
}

TEST_F(CalculationCommand, TheSelectionComesBeforeEverything)
{
    const auto selected = Store("mol", FixtureText("caffeine.mol"));
    const auto other = Store("mol", FixtureText("alanine.mol"));
    // The flag narrows a run without targets to this one molecule of the four in the document.
    database.FindStored(selected)->selected = true;
    CmdCalculateBasicMoleculeProperties command;
    ASSERT_TRUE(command.Do(document.get()));
    EXPECT_EQ(command.GetProcessedCount(), 1u);
    EXPECT_TRUE(Formula(selected));
    EXPECT_FALSE(Formula(other));
    EXPECT_FALSE(Formula(caffeineId));
}

TEST_F(CalculationCommand, CancellingAmongTheLoadedMoleculesSkipsTheStoredOnes)
{
    const auto stored = Store("mol", FixtureText("caffeine.mol"));
    auto monitor = boost::make_shared<ProgressRecorder>(1);
    CmdCalculateBasicMoleculeProperties command;
    command.SetProgressMonitor(monitor);
    // Cancelling is no failure: Do returns true and the hint is set. Molecules not reached are not
    // counted as skipped.
    ASSERT_TRUE(command.Do(document.get()));
    EXPECT_EQ(command.GetUpdateHint(), 0x400u);
    EXPECT_EQ(command.GetProcessedCount(), 1u);
    EXPECT_EQ(command.GetSkippedCount(), 0u);
    EXPECT_FALSE(Formula(stored));
    EXPECT_EQ(monitor->calls.back(), "End(5)");
}

TEST_F(CalculationCommand, MissingPiecesEndTheRunAndKeepTheLastCounts)
{
    CmdCalculateBasicMoleculeProperties command;
    ASSERT_TRUE(command.Do(document.get()));
    EXPECT_EQ(command.GetProcessedCount(), 2u);

    // A failed run clears the hint but leaves the counts, so they still tell of the run that
    // measured 2.
    EXPECT_FALSE(command.Do(nullptr));
    EXPECT_EQ(command.GetUpdateHint(), 0u);
    // A list of empty ids is not the same as no targets: the run fails instead of falling back to
    // the whole document.
    CmdCalculateBasicMoleculeProperties onlyZeros(std::vector<AbstractModel::ObjectId>{{}, {}});
    EXPECT_FALSE(onlyZeros.Do(document.get()));
    document->TestSeamReleaseModel();
    EXPECT_FALSE(command.Do(document.get())) << "no model";
    EXPECT_EQ(command.GetProcessedCount(), 2u);

    auto empty = MakeDocument();
    EXPECT_FALSE(command.IsSuitable(empty.get()));
    EXPECT_FALSE(command.IsSuitable(nullptr));
    EXPECT_FALSE(command.Do(empty.get())) << "nothing to measure";
    Quorin::StoreMolecule(*empty, "stored", "mol", BufferOf(FixtureText("caffeine.mol")));
    EXPECT_TRUE(command.IsSuitable(empty.get()));
}

} // namespace
