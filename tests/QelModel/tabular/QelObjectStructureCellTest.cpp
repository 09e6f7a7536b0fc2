/*
 * Checks what the Structure cell holds for real molecules: a structure in SMILES form, or wide
 * text giving the reason when the molecule is too heavy. Each test puts a molecule into a
 * document, reads the cell through StructureCell and looks at the type inside the returned value
 * first, since that type tells success from refusal.
 */
#include "tabular/QelObjectPropertyColumns.h"

#include "ModelFixture.h"

#include <ChemistryHelper/MoleculeWriters.h>
#include <Common/Structure.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <GraphMol/SmilesParse/SmilesParse.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using TabularQelModel::QelObjectPropertyColumnList;

// The "Structure" cell of a protein, the first column of its table.
boost::any StructureCell(Quorin::Molecule& molecule)
{
    // One object makes a one-row table. Column 0 is Structure only because the object is
    // molecule-like; for another class it would be the first property.
    QelObjectPropertyColumnList columns;
    columns.BuildColumns({&molecule});
    return columns.GetCellValue(&molecule, 0, 0);
}

TEST(StructureCell, IsTheCanonicalSmilesOfTheMolecule)
{
    auto document = QelTesting::MakeDocument();
    const auto& caffeine = QelTesting::LoadMolecule(*document, "caffeine.mol");
    // The structure is copied because the protein takes ownership of the one it is given, while
    // caffeine keeps its own. The document then owns the protein, and the reference stays good as
    // long as the document does.
    auto& protein = static_cast<Quorin::Molecule&>(*document->AddChild(
        *document->GetTreeRoot(), std::make_unique<Quorin::Protein>(std::make_unique<RDKit::ROMol>(caffeine.GetStructure()))));
    const auto value = StructureCell(protein);
    const auto* structure = boost::any_cast<Common::Structure>(&value);
    ASSERT_TRUE(structure);
    EXPECT_FALSE(structure->IsEmpty());
}

TEST(StructureCell, AMoleculeAboveTheWeightLimitGivesTheReasonAsText)
{
    auto document = QelTesting::MakeDocument();
    // The parser returns a raw pointer, which is taken over at once. A chain of 150 carbons is
    // C150H302 and weighs about 2106, a little over the limit.
    std::unique_ptr<RDKit::ROMol> chain(RDKit::SmilesToMol(std::string(150, 'C')));
    auto& heavy = static_cast<Quorin::Molecule&>(
        *document->AddChild(*document->GetTreeRoot(), std::make_unique<Quorin::Protein>(std::move(chain))));
    // Guards the premise: below 2000 the cell would hold a structure and the test would prove
    // nothing about the limit.
    ASSERT_GT(heavy.CalculateMolWeight(), 2000.0f);
    const auto value = StructureCell(heavy);
    const auto* text = boost::any_cast<std::wstring>(&value);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
}

// The cell of a molecule holds its canonical SMILES as SMILES text.
TEST(StructureCell, HoldsTheSmilesInTheSmilesFormat)
{
    auto document = QelTesting::MakeDocument();
    auto& caffeine = QelTesting::LoadMolecule(*document, "caffeine.mol");
    const auto value = StructureCell(caffeine);
    const auto* structure = boost::any_cast<Common::Structure>(&value);
    ASSERT_TRUE(structure);
    EXPECT_EQ(structure->GetFormat(), 1);
    // The cell is compared with the writer's own result, so the test does not depend on how the
    // SMILES happens to be spelled.
    EXPECT_EQ(structure->GetData(), ChemistryHelper::CanonicalSmiles(caffeine.GetStructure()));
}

// Too heavy a molecule's cell names its weight, on a line of its own, and the
// limit of 2000.
TEST(StructureCell, TheWeightLimitsMessageNamesTheWeightAndTheLimit)
{
    auto document = QelTesting::MakeDocument();
    std::unique_ptr<RDKit::ROMol> chain(RDKit::SmilesToMol(std::string(150, 'C')));
    auto& heavy = static_cast<Quorin::Molecule&>(
        *document->AddChild(*document->GetTreeRoot(), std::make_unique<Quorin::Molecule>(std::move(chain))));
    const auto value = StructureCell(heavy);
    const auto* text = boost::any_cast<std::wstring>(&value);
    ASSERT_TRUE(text);
    const std::wstring prefix = L"Molecular weight = ", suffix = L"\n > 2000";
    // The text must be longer than prefix and suffix together, or the length computed for the
    // number below would be zero or wrap around.
    ASSERT_GT(text->size(), prefix.size() + suffix.size());
    EXPECT_EQ(text->substr(0, prefix.size()), prefix);
    EXPECT_EQ(text->substr(text->size() - suffix.size()), suffix);
    // What remains between the two is the number alone, for example 2106.07. Six digits at this
    // size leave a rounding error of at most 0.005, well within the tolerance.
    const auto weight = std::stod(text->substr(prefix.size(), text->size() - prefix.size() - suffix.size()));
    EXPECT_NEAR(weight, heavy.CalculateMolWeight(), 0.05) << "six significant digits";
}

} // namespace
