#include "tabular/QelObjectTable.h"

#include "GroupingLocale.h"
#include "ModelFixture.h"
#include "ScriptedObject.h"

#include <AbstractModel/ITableSection.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>
#include <Quorin_Commands/ObjectCommands.h>

#include <gtest/gtest.h>

#include <locale>

namespace {

using namespace TabularQelModel;
using Names = std::vector<std::wstring>;
using Keys = std::vector<unsigned int>;

// A document with caffeine and its atoms, a residue below the root, one inside
// the molecule and one inside an invisible molecule.
struct ObjectTableFixture : testing::Test {
    // The document comes first because the members after it are references to objects it owns, set
    // up in declaration order.
    boost::shared_ptr<Quorin::ChemDoc> document = QelTesting::MakeDocument();
    // The last argument brings in the atoms as children, which the atom tables need; the second
    // molecule is imported without it.
    Quorin::Molecule& caffeine =
        *Quorin::ImportMolecules(*document, QelTesting::FixtureText("caffeine.mol"), true).molecules.at(0);
    Quorin::Molecule& hidden = *Quorin::ImportMolecules(*document, QelTesting::FixtureText("alanine.mol")).molecules.at(0);
    Quorin::TreeRoot& root = *document->GetTreeRoot();
    Quorin::Object& topResidue = *document->AddChild(root, std::make_unique<Quorin::Residue>());
    Quorin::Object& innerResidue = *document->AddChild(caffeine, std::make_unique<Quorin::Residue>());
    Quorin::Object& hiddenResidue = *document->AddChild(hidden, std::make_unique<Quorin::Residue>());

    ObjectTableFixture()
    {
        hidden.SetVisibility(false);
        // This has to follow the additions above, so that the tracker knows the three residues
        // before a table is made.
        root.UpdateTypeTracker(true);
    }

    // With no keys the rows are searched for by class; a non-empty list replaces that search.
    boost::shared_ptr<QelObjectTable> Table(Quorin::ClassType type, Keys keys = {})
    {
        return boost::shared_ptr<QelObjectTable>(
            new QelObjectTable(document, QelObjectTableRowData(type, L"Class", std::move(keys)), 7, type));
    }
};

TEST_F(ObjectTableFixture, RowsAreTheClassObjectsBelowTheRootOutsideInvisibleMolecules)
{
    auto residues = Table(Quorin::Residue::classType);
    // Three residues exist, but the one inside the invisible molecule is left out.
    EXPECT_EQ(residues->GetRowCount(), 2);
    // The inner residue was added after the atoms, so it is the last child of caffeine.
    EXPECT_EQ(residues->GetRowId(0), caffeine.GetChild(caffeine.GetNumChildren() - 1)->GetOID());
    EXPECT_EQ(residues->GetRowId(1), topResidue.GetOID()) << "in the tracker's order";
    EXPECT_EQ(residues->GetRowId(2), 0u);

    // A molecule-derived object is a row wherever it hangs.
    auto protein = std::make_unique<QelTesting::ScriptedObject>(Quorin::Protein::classType,
                                                               Quorin::ObjectProperty::Array{});
    // The key is read before the move, as the pointer is empty afterwards.
    const auto proteinKey = protein->GetOID();
    // The protein hangs below a residue in the invisible molecule, a place where a residue would
    // not be listed.
    document->AddChild(static_cast<Quorin::TreeNode&>(hiddenResidue), std::move(protein));
    // An object whose parents no longer reach the root.
    auto detached = static_cast<Quorin::TreeNode&>(root).RemoveChild(&topResidue);
    // The tracker is updated while the detached residue still exists and again after it is
    // destroyed, so both states are gone through.
    root.UpdateTypeTracker(true);
    detached.reset(); // the tracker's key now names nothing
    root.UpdateTypeTracker(true);
    // No tracker update follows this removal, so the tracker still lists the residue. It must be
    // dropped because its chain of parents does not reach the root. The third residue is still in
    // the invisible molecule, which leaves no rows.
    auto removed = caffeine.RemoveChild(&innerResidue);
    EXPECT_EQ(Table(Quorin::Residue::classType)->GetRowCount(), 0) << "tracked, yet its parents run out";
    EXPECT_EQ(Table(Quorin::Protein::classType)->GetRowId(0), proteinKey);

    // The removed residue is no longer in the tree, yet its key stays a row, since given keys are
    // not checked against the tree.
    const auto kept = Table(Quorin::Residue::classType, {removed->GetOID(), 12345});
    EXPECT_EQ(kept->GetRowCount(), 2) << "given keys are kept as rows";
    EXPECT_EQ(kept->GetName(), L"Class");
    EXPECT_EQ(kept->GetTableIdentifier(), AbstractModel::TableIdentifier(Quorin::Residue::classType));
    EXPECT_EQ(kept->GetObjectClassType(), Quorin::Residue::classType);
}

TEST_F(ObjectTableFixture, ColumnsFollowTheAtomsAndFlagsWaitForTheList)
{
    auto atoms = Table(Quorin::Atom3d::classType);
    ASSERT_EQ(atoms->GetRowCount(), 24);
    // Asking for flags or a column id does not build the column list, so both answer 0 at this
    // point. Column 1 gives its real id once the list exists.
    EXPECT_EQ(atoms->GetCellFlags(0, 0), 0u) << "no column list yet";
    EXPECT_EQ(atoms->GetColumnId(1), 0u);
    // A new table is used for each of these three calls, because the first one that builds the
    // list would hide whether the others can do it too.
    EXPECT_EQ(Table(Quorin::Atom3d::classType)->GetColumnType(3), 1) << "the first cell builds the list";
    EXPECT_EQ(Table(Quorin::Atom3d::classType)->GetCellType(0, 4), 5);
    EXPECT_EQ(boost::any_cast<std::wstring>(Table(Quorin::Atom3d::classType)->GetCellValue(0, 3)), L"C");
    // Asking for the count builds the list, which the flag and id checks below rely on.
    ASSERT_EQ(atoms->GetColumnCount(), 7);
    auto header = atoms->GetPropertyColumnHeader();
    Names names;
    for (std::uint32_t c = 0; c < 7; ++c)
        names.push_back(header->GetSection(c)->GetName());
    EXPECT_EQ(names, (Names{L"Name", L"Parent", L"Visible", L"Element", L"Position:X", L"Position:Y", L"Position:Z"}));
    EXPECT_EQ(atoms->GetColumnId(1), 1u);
    EXPECT_EQ(atoms->GetCellFlags(0, 0), 7u);
    EXPECT_EQ(atoms->GetCellFlags(0, 3), 5u);
    EXPECT_EQ(boost::any_cast<std::wstring>(atoms->GetCellValue(0, 0)), L"C1");
    EXPECT_EQ(boost::any_cast<std::wstring>(atoms->GetCellValue(0, 1)), L"caffeine");
    EXPECT_EQ(boost::any_cast<bool>(atoms->GetCellValue(0, 2)), true);
    EXPECT_EQ(boost::any_cast<std::wstring>(atoms->GetCellValue(0, 3)), L"C");
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(atoms->GetCellValue(0, 4)), -1.3693);
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(atoms->GetCellValue(0, 6)), 0.3492);
    EXPECT_EQ(atoms->GetCellType(0, 4), 5);
    EXPECT_EQ(atoms->GetColumnType(3), 1);

    // A user property on one atom: a new column once the list is rebuilt;
    // atoms without it have cell type -1, answered as 0.
    caffeine.GetChild(5)->SetUserPropertyValue("Score", boost::any(2.5));
    // Asking for the count again picks up the new user property, as the eighth column at index 7.
    EXPECT_EQ(atoms->GetColumnCount(), 8);
    EXPECT_EQ(atoms->GetCellType(0, 7), 0);
    EXPECT_EQ(atoms->GetColumnType(7), 0) << "the first cell type other than -1";
    EXPECT_EQ(atoms->GetCellType(5, 7), 0) << "type 0 of type name double";
    EXPECT_EQ(boost::any_cast<double>(atoms->GetCellValue(5, 7)), 2.5);
    std::vector<std::uint32_t> rows{1, 2};
    // Searching by text finds nothing: it returns the largest 32-bit value and empties the vector,
    // so the result must not be used as a count.
    EXPECT_EQ(atoms->GetRowIndices(L"anything", rows), 0xFFFFFFFFu);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(atoms->GetCellValue(99, 0).empty());
}

TEST_F(ObjectTableFixture, AnAtomsUserPropertyColumnComesBackWithItsStoredMolecule)
{
    caffeine.GetChild(5)->SetUserProperty("Note", Quorin::DataStorage(std::wstring(L"checked"),
                                                                      Quorin::DataStorage::Readable));
    const auto columns = [this] {
        auto atoms = Table(Quorin::Atom3d::classType);
        atoms->GetCellValue(0, 0);
        return atoms;
    };
    ASSERT_EQ(columns()->GetColumnCount(), 8);
    const auto flags = columns()->GetCellFlags(5, 7);
    EXPECT_EQ(flags, 5u) << "readable, not writable";

    const auto id = document->GetObjectId(caffeine);
    ASSERT_TRUE(Quorin::OfflineObject(&caffeine));
    ASSERT_TRUE(Quorin_Commands::CmdInstantiateObjects(id, false, false, false).Do(document.get()));
    root.UpdateTypeTracker(true);
    const auto atoms = columns();
    ASSERT_EQ(atoms->GetColumnCount(), 8);
    EXPECT_EQ(atoms->GetCellFlags(5, 7), flags);
    EXPECT_EQ(boost::any_cast<std::wstring>(atoms->GetCellValue(5, 7)), L"checked");
}

TEST_F(ObjectTableFixture, RowHeaderIsASnapshotOfTheRows)
{
    auto atoms = Table(Quorin::Atom3d::classType);
    // The header is created before the changes below, so its 24 rows are those from before the
    // deletion.
    auto header = boost::dynamic_pointer_cast<QelObjectTableRowHeader>(atoms->CreateRowHeader());
    ASSERT_TRUE(header);
    static_cast<Quorin::TreeNode*>(caffeine.GetChild(1))->SetSelected(true);
    caffeine.GetChild(2)->SetVisibility(false);
    // The key is read before the object is deleted, and the deletion comes last because it moves
    // the later children down by one.
    const auto deletedKey = caffeine.GetChild(0)->GetOID();
    document->DeleteObject(caffeine.GetChild(0));

    EXPECT_EQ(header->GetRowCount(), 24);
    EXPECT_EQ(header->GetId(0), deletedKey);
    EXPECT_EQ(header->GetObjectId(0), AbstractModel::ObjectId()) << "deleted since";
    // Row 1 is now the first child of caffeine, while its row number in the header has not moved.
    EXPECT_EQ(header->GetObjectId(1), document->GetObjectId(*caffeine.GetChild(0)));
    EXPECT_EQ(header->GetObjectId(99), AbstractModel::ObjectId());
    std::vector<std::uint32_t> states;
    header->GetStates(states);
    ASSERT_EQ(states.size(), 24u);
    EXPECT_EQ(states[0], 0u);
    // Bit 1 marks a selected row and bit 2 a visible one, so 3 is both. The hidden and the deleted
    // row both give 0.
    EXPECT_EQ(states[1], 3u);
    EXPECT_EQ(states[2], 0u);
    EXPECT_EQ(states[3], 2u);
    EXPECT_TRUE(header->GetLabels().empty());
    EXPECT_EQ(header->GetSection(12)->GetName(), L"12");
    EXPECT_EQ(header->GetRowObjectKey(0), deletedKey);
    EXPECT_EQ(header->GetRowObject(0), nullptr);
    EXPECT_EQ(header->GetRowObjectKey(24), 0u);
    // Row 1 exists, but this call still answers null; GetRowObject is the one that looks up the
    // tree object.
    EXPECT_FALSE(header->GetObject(1));

    // Deleted rows carry the zero identifier, which selects nothing.
    std::vector<std::uint32_t> rows;
    EXPECT_EQ(header->GetRowIndices({AbstractModel::ObjectId()}, rows), 0u);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(header->GetRowIndices({header->GetObjectId(3), AbstractModel::ObjectId()}, rows), 1u);
    EXPECT_EQ(rows, std::vector<std::uint32_t>{3});
    // The matching rows come first and the others follow in order, giving 3, 0, 1 and so on. The
    // return value counts only the matches, so it marks where the rest begins.
    EXPECT_EQ(header->GetRowIndicesWithRest({header->GetObjectId(3)}, rows), 1u);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], 3u);
    EXPECT_EQ(rows[1], 0u);
}

TEST_F(ObjectTableFixture, EmptyTablesAnswerNeutrally)
{
    auto none = Table(Quorin::Conformation::classType);
    EXPECT_EQ(none->GetRowCount(), 0);
    EXPECT_EQ(none->GetColumnCount(), 0);
    auto header = none->GetObjectRowHeader();
    // The entry 5 shows that a table without rows returns before it touches the output.
    std::vector<std::uint32_t> rows{5};
    EXPECT_EQ(header->GetRowIndices({document->GetObjectId(caffeine)}, rows), 0u);
    EXPECT_EQ(rows, std::vector<std::uint32_t>{5}) << "left as it was";
    EXPECT_EQ(none->GetPropertyColumnHeader()->GetColumnCount(), 0);

    // The document gone: no rows, and Refresh changes nothing.
    boost::shared_ptr<QelObjectTable> orphan(new QelObjectTable(
        boost::weak_ptr<Quorin::ChemDoc>(), QelObjectTableRowData(Quorin::Residue::classType, L"Residue"), 1,
        Quorin::Residue::classType));
    // The table holds the document weakly, so refreshing has to cope with a document that no
    // longer exists.
    orphan->Refresh();
    EXPECT_EQ(orphan->GetRowCount(), 0);
}

TEST_F(ObjectTableFixture, RowSectionsAreNamedByPositionWithoutGroupingAndEndWithTheRows)
{
    // Grouping digits show only from 1000 upwards, so the table needs at least 1001 rows to have
    // such a section.
    QelTesting::GlobalGroupingLocale grouping;
    // The parentheses make 1001 copies of the key 12345, and repeated keys each keep their own
    // row.
    auto many = Table(Quorin::Residue::classType, Keys(1001, 12345));
    ASSERT_EQ(many->GetRowCount(), 1001) << "given keys are kept as rows";
    auto header = many->GetRowHeader();
    ASSERT_TRUE(header->GetSection(1000));
    EXPECT_EQ(header->GetSection(1000)->GetName(), L"1000") << "no grouping";
    EXPECT_FALSE(header->GetSection(1001));
    auto residues = Table(Quorin::Residue::classType)->GetRowHeader();
    ASSERT_EQ(residues->GetCount(), 2);
    EXPECT_TRUE(residues->GetSection(1));
    // The largest value would be -1 as a signed int and so would pass a check that only compares
    // it with the row count.
    for (std::uint32_t past : {2u, 1000u, 0xFFFFFFFFu})
        EXPECT_FALSE(residues->GetSection(past)) << past;
}

TEST_F(ObjectTableFixture, RefreshFindsRowsAgain)
{
    auto residues = Table(Quorin::Residue::classType);
    ASSERT_EQ(residues->GetRowCount(), 2);
    // Making the molecule visible lets its residue in as the third row once Refresh has searched
    // again.
    hidden.SetVisibility(true);
    residues->Refresh();
    EXPECT_EQ(residues->GetRowCount(), 3);
}

} // namespace
