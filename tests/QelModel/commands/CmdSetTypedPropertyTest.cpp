/*
 * Checks the command that writes one typed value to a set of molecules or conformations, and the
 * batch write, which the last test calls directly. Objects are chosen by class and scope, by one
 * identifier or by a list. Each run is judged by which records hold the value 7 afterwards, by the
 * page layout of the type and by the update hint. A refused run must leave no trace in any of
 * them, not even an empty record.
 */
#include "CommandFixture.h"

#include <QelModel/CmdSetTypedProperty.h>

#include <DataStorage/SetProperty.h>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;
using QelModel::CmdSetTypedProperty;
using Scope = Quorin_Commands::OfflineablesHelper::Scope;

constexpr unsigned int PropertiesHint = 0x400;
const std::wstring Name = L"Batch";

// Adds a conformation below caffeine, so that both types the command can set are present. The
// order of the members matters: the identifier is taken from the conformation, which must have
// been added before.
struct TypedPropertyTest : CommandFixture {
    Quorin::Object& conformation = *caffeine.AddChild(std::make_unique<Quorin::Conformation>());
    const ObjectId conformationId = IdOf(conformation);

    // The objects among the given ones whose record holds the value 7.
    std::vector<ObjectId> Holding7(const std::vector<ObjectId>& ids) const
    {
        // The order of the given identifiers is kept, so expected lists must follow the order of
        // Everything.
        std::vector<ObjectId> holding;
        for (const auto& id : ids) {
            const auto value = StoredProperty(id, Name);
            // The pointer form of any_cast is null for an empty value and for another type, so
            // objects without the property are passed over without a throw.
            if (const int* number = boost::any_cast<int>(&value); number && *number == 7)
                holding.push_back(id);
        }
        return holding;
    }
    std::vector<std::string> Layout(const char* typeName) const
    {
        // A missing layout turns into a marker text, so that it differs from a layout that exists
        // but lists no properties.
        const auto* layout = document->GetPageLayout(typeName, false);
        return layout ? layout->GetProperties() : std::vector<std::string>{"(no layout)"};
    }
    std::vector<ObjectId> Everything() const { return {caffeineId, alanineId, storedId, residueId, conformationId}; }
};

TEST_F(TypedPropertyTest, SetsTheChosenMoleculesAndTheirPageLayout)
{
    // Only caffeine is selected, which is why the selected scope sets one molecule where the scope
    // of all sets three, the stored one included.
    caffeine.SetSelected(true);
    struct {
        const char* name;
        CmdSetTypedProperty command;
        std::vector<ObjectId> set;
    } cases[] = {
        {"all molecules", CmdSetTypedProperty(Quorin::Molecule::GetStaticClassType(), Scope::All, Name, 7),
         {caffeineId, alanineId, storedId}},
        {"selected molecules", CmdSetTypedProperty(Quorin::Molecule::GetStaticClassType(), Scope::Selected, Name, 7), {caffeineId}},
        {"one stored molecule", CmdSetTypedProperty(storedId, Name, 7), {storedId}},
        {"a list, foreign and residue left out",
         CmdSetTypedProperty(std::vector<ObjectId>{alanineId, residueId, ObjectId(model->GetId() + 1, 2, 5), storedId},
                             Name, 7),
         {alanineId, storedId}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so the value of the case before is erased first. Loaded
        // objects may have no record yet, hence the null check.
        for (const auto& id : Everything())
            if (auto* stored = database.FindStored(id))
                stored->properties.erase(Name);
        EXPECT_TRUE(c.command.DisplayWaitCursor(document.get()));
        EXPECT_EQ(std::string(c.command.GetName()), "Set Typed Property");
        ASSERT_TRUE(c.command.Do(document.get()));
        EXPECT_EQ(c.command.GetUpdateHint(), PropertiesHint);
        EXPECT_EQ(Holding7(Everything()), c.set);
        // Still a single entry after four cases: setting a property that the layout already lists
        // does not add it again.
        EXPECT_EQ(Layout("Molecule"), std::vector<std::string>{"Batch"});
        EXPECT_EQ(Layout("Conformation"), std::vector<std::string>{"(no layout)"});
        // A batch record does not take a loaded molecule offline.
        EXPECT_TRUE(Loaded(caffeineId) && Loaded(alanineId));
        EXPECT_FALSE(Loaded(storedId));
    }
}

TEST_F(TypedPropertyTest, ConformationsUseTheirTypeNameAndLayout)
{
    // Only the conformation gets the value; the caffeine above it keeps none, and the layout of
    // molecules is not created.
    CmdSetTypedProperty command(conformationId, Name, 7);
    ASSERT_TRUE(command.Do(document.get()));
    EXPECT_EQ(Holding7(Everything()), std::vector<ObjectId>{conformationId});
    EXPECT_EQ(Layout("Conformation"), std::vector<std::string>{"Batch"});
    EXPECT_EQ(Layout("Molecule"), std::vector<std::string>{"(no layout)"});
}

TEST_F(TypedPropertyTest, FailuresChangeNothing)
{
    // The cases stop at different stages: no document, no class to work on, no objects found, and
    // a batch write that refuses its arguments. They can share one document because each has to
    // leave it unchanged.
    struct {
        const char* name;
        CmdSetTypedProperty command;
        Quorin::ChemDoc* document;
    } cases[] = {
        {"no document", CmdSetTypedProperty(storedId, Name, 7), nullptr},
        {"empty list: class type 0", CmdSetTypedProperty(std::vector<ObjectId>{}, Name, 7), document.get()},
        {"another class type: no batch", CmdSetTypedProperty(std::vector<ObjectId>{residueId}, Name, 7),
         document.get()},
        {"a class with nothing to set", CmdSetTypedProperty(Quorin::Residue::classType, Scope::All, Name, 7),
         document.get()},
        {"nothing selected", CmdSetTypedProperty(Quorin::Molecule::GetStaticClassType(), Scope::Selected, Name, 7),
         document.get()},
        {"batch refused: empty name", CmdSetTypedProperty(storedId, L"", 7), document.get()},
        {"batch refused: empty value", CmdSetTypedProperty(storedId, Name, boost::any()), document.get()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.command.Do(c.document));
        EXPECT_EQ(c.command.GetUpdateHint(), 0u);
        EXPECT_TRUE(Holding7(Everything()).empty());
        // Looking for the value 7 alone would miss a record that was created and left empty, so
        // the absence of the record is checked as well.
        EXPECT_FALSE(database.FindStored(residueId));
        EXPECT_FALSE(document->GetPageLayout("Molecule", false));
        EXPECT_FALSE(document->GetPageLayout("Conformation", false));
        EXPECT_FALSE(database.FindStored(caffeineId)); // no record made
    }
}

TEST_F(TypedPropertyTest, CopyStartsWithHintZeroAssignmentKeepsIt)
{
    CmdSetTypedProperty command(storedId, Name, 7);
    ASSERT_TRUE(command.Do(document.get()));

    std::unique_ptr<Quorin::Command> copy(command.Copy());
    EXPECT_EQ(copy->GetUpdateHint(), 0u);
    // Built with other objects, another name and another value, so the last run can write the 7
    // only if assignment replaced all three.
    CmdSetTypedProperty assigned(std::vector<ObjectId>{}, L"other", 1);
    assigned = command;
    EXPECT_EQ(assigned.GetUpdateHint(), PropertiesHint);

    // Cleared before each further run; otherwise the 7 written by the first command would satisfy
    // the check.
    database.FindStored(storedId)->properties.clear();
    ASSERT_TRUE(copy->Do(document.get())); // same objects, name and value
    EXPECT_EQ(Holding7(Everything()), std::vector<ObjectId>{storedId});
    database.FindStored(storedId)->properties.clear();
    ASSERT_TRUE(assigned.Do(document.get()));
    EXPECT_EQ(Holding7(Everything()), std::vector<ObjectId>{storedId});
}

// The batch write itself: every check comes before any write.
TEST_F(TypedPropertyTest, BatchSetIsAllOrNothing)
{
    std::vector<ObjectId> molecules{caffeineId, storedId};
    const auto unknown = ObjectId(model->GetId(), Quorin::Molecule::GetStaticClassType(), 0x80FFFFF0u);
    // The key is that of a real stored molecule under another model's identifier, so only a
    // comparison of the model can refuse it.
    const auto foreign = ObjectId(model->GetId() + 1, Quorin::Molecule::GetStaticClassType(), storedId.key);
    // In the last three cases good identifiers stand before the bad one. A write that checked each
    // object just before setting it would leave a 7 in those.
    const struct {
        const char* name;
        boost::shared_ptr<AbstractModel::IAbstractModel> model;
        std::vector<ObjectId> ids;
        std::wstring typeName;
        std::wstring propertyName;
        boost::any value;
    } refused[] = {
        {"no model", nullptr, molecules, L"Molecule", Name, 7},
        {"no identifiers", model, {}, L"Molecule", Name, 7},
        {"empty type name", model, molecules, L"", Name, 7},
        {"another type name", model, molecules, L"Conformation", Name, 7},
        {"empty name", model, molecules, L"Molecule", L"", 7},
        {"empty value", model, molecules, L"Molecule", Name, boost::any()},
        {"an unknown object last", model, {caffeineId, storedId, unknown}, L"Molecule", Name, 7},
        {"another model's object", model, {caffeineId, foreign}, L"Molecule", Name, 7},
        {"an object of another type", model, {caffeineId, residueId}, L"Molecule", Name, 7},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto ids = c.ids;
        EXPECT_FALSE(DataStorage::SetProperty::BatchSet(c.model, Common::StdVectorAdapter<ObjectId>(ids), c.typeName,
                                                        c.propertyName, c.value, true, false));
        EXPECT_TRUE(Holding7(Everything()).empty());
        EXPECT_FALSE(database.FindStored(caffeineId));
    }

    // The same two molecules that were refused above are now accepted, which shows that the
    // refusals came from the one argument changed in each case.
    ASSERT_TRUE(DataStorage::SetProperty::BatchSet(model, Common::StdVectorAdapter<ObjectId>(molecules), L"Molecule",
                                                   Name, 7, true, true));
    EXPECT_EQ(Holding7(Everything()), molecules);
    // The loaded caffeine had no record until this write, so the batch has created one for it.
    EXPECT_EQ(database.FindStored(caffeineId)->propertyFlags.at(Name), 1u); // intrinsic
}

} // namespace
