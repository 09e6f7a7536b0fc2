#include "tabular/QelObjectPropertyColumns.h"

#include "ModelFixture.h"

#include <Common/Structure.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <GraphMol/SmilesParse/SmilesParse.h>

#include <gtest/gtest.h>

namespace {

using TabularQelModel::QelObjectPropertyColumnList;

// The "Structure" cell of a protein, the first column of its table.
boost::any StructureCell(Quorin::Molecule& molecule)
{
    QelObjectPropertyColumnList columns;
    columns.BuildColumns({&molecule});
    return columns.GetCellValue(&molecule, 0, 0);
}

TEST(StructureCell, IsTheCanonicalSmilesOfTheMolecule)
{
    auto document = QelTesting::MakeDocument();
    const auto& caffeine = QelTesting::LoadMolecule(*document, "caffeine.mol");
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
    std::unique_ptr<RDKit::ROMol> chain(RDKit::SmilesToMol(std::string(150, 'C')));
    auto& heavy = static_cast<Quorin::Molecule&>(
        *document->AddChild(*document->GetTreeRoot(), std::make_unique<Quorin::Protein>(std::move(chain))));
    ASSERT_GT(heavy.CalculateMolWeight(), 2000.0f);
    const auto value = StructureCell(heavy);
    const auto* text = boost::any_cast<std::wstring>(&value);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
}

} // namespace
