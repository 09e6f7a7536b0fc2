/*
 * Reads the Structure cell of a protein where the toolkit can't deliver a structure, and expects
 * text in its place.
 */
#include "tabular/QelObjectPropertyColumns.h"

#include "ModelFixture.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <GraphMol/ROMol.h>

#include <gtest/gtest.h>

namespace {

// Without the chemistry toolkit the cell holds the failure's message; nothing
// is thrown.
TEST(StructureCellWithoutToolkit, HoldsTheFailureAsText)
{
    auto document = QelTesting::MakeDocument();
    const auto& caffeine = QelTesting::LoadMolecule(*document, "caffeine.mol");
    // This protein stands on its own, outside the document, with a copied structure.
    Quorin::Protein protein(std::make_unique<RDKit::ROMol>(caffeine.GetStructure()));
    TabularQelModel::QelObjectPropertyColumnList columns;
    columns.BuildColumns({&protein});
    // Declared outside the macro so that the value can be examined afterwards.
    boost::any value;
    EXPECT_NO_THROW(value = columns.GetCellValue(&protein, 0, 0));
    const auto* text = boost::any_cast<std::wstring>(&value);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
}

} // namespace
