// Without the chemistry toolkit no cell read throws, while the structure
// provider passes the toolkit's exception to the host that asked.

#include "SmallDocument.h"

#include <QelModel/StructureProvider.h>

#include <AbstractModel/ITable.h>
#include <AbstractModel/ITableHeader.h>
#include <AbstractModel/ITabularModel.h>
#include <Common/Exception.h>
#include <Common/Structure.h>
#include <Quorin/DocumentOperations.h>

#include <gtest/gtest.h>

TEST(ProxyTablesWithoutToolkit, CellsKeepTheStoredStructureAndTheProviderThrows)
{
    // The document is attached and the molecule stored before the tables are updated, so the
    // update can already see the stored molecule as a row.
    QelTesting::SmallDocument small;
    small.Attach();
    const auto mol = Quorin::StoreMolecule(*small.document, "stored", "mol",
                                           QelTesting::BufferOf(QelTesting::FixtureText("caffeine.mol")));
    auto tabular = small.model->GetTabularModel(true);
    tabular->UpdateTables(true);
    auto table = tabular->GetTableByName(L"Molecule");
    ASSERT_TRUE(table);
    for (std::int32_t row = 0; row < table->GetRowCount(); ++row)
        for (std::int32_t column = 0; column < table->GetColumnCount(); ++column)
            EXPECT_NO_THROW(table->GetCellValue(row, column)) << row << " " << column;

    // Looking the row up by the object returned from StoreMolecule frees the test from row order,
    // and the assert guards the rows[0] that follows.
    std::vector<std::uint32_t> rows;
    table->GetObjectRowHeader()->GetRowIndices({mol}, rows);
    ASSERT_EQ(rows.size(), 1u);
    // The cast is by value, so it throws if column 0 holds anything but a Structure; the type is
    // checked along with the format.
    const auto stored = boost::any_cast<Common::Structure>(table->GetCellValue(rows[0], 0));
    EXPECT_TRUE(stored.IsMolFormat());

    // The provider is built directly over the document's own molecule1, not over the molecule
    // stored above.
    QelTabularModel::StructureProvider provider(small.molecule1);
    std::string smiles;
    EXPECT_THROW(provider.GetData(1, smiles), Common::Exception);
}
