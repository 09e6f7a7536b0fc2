/*
 * Runs SalvageObjects against one source document: the selected molecules are copied into a new
 * document, and the identifiers of what was copied are added to a map from parent to children that
 * the caller owns. The fixture builds two molecules, two children under the first, and its own
 * options, matrix and table layout, so a test mostly selects a molecule and calls Salvage. Copied
 * settings are compared through ExpectSettingsOf. The map is compared as a whole, so an extra
 * entry fails a test just as a missing one does.
 */
#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>

#include <AbstractModel/IObjectFactory.h>
#include <AbstractModel/IObjectSalvager.h>
#include <Common/Exception.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;
using ParentMap = AbstractModel::IObjectSalvager::ParentMap;
using QelModel::QelDataObject;

// A quarter turn in the first two axes with the offset 2, 3, 4 in the last row. It differs from
// the identity, so a copy that kept an identity matrix would not compare equal.
const Quorin::Matrix TurnedMatrix = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1};
const Quorin::TableLayout Columns = {"Name", "Molecular Weight"};

// The members are initialised in the order written: the document has to exist before the data
// object, the model reference and the molecules made from it. The references point into the
// document and stay usable because the fixture holds it for the whole test.
struct SalvagerTest : ::testing::Test {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    boost::shared_ptr<QelDataObject> dataObject = QelDataObject::Create(Common::URI(), document, 0);
    AbstractModel::IAbstractModelPrivate& model = ModelOf(*document);
    Quorin::Molecule& caffeine = LoadMolecule(*document, "caffeine.mol");
    Quorin::Molecule& alanine = LoadMolecule(*document, "alanine.mol");
    Quorin::Object& conformation = *caffeine.AddChild(std::make_unique<Quorin::Conformation>());
    Quorin::Object& residue = *caffeine.AddChild(std::make_unique<Quorin::Residue>());
    const ObjectId root = document->GetTreeRootId();

    SalvagerTest()
    {
        Quorin::DataModelOptions options{ObjectId()};
        options.SetValue("ShowHydrogens", 1);
        document->SetOptions(options, false);
        document->SetMatrix(TurnedMatrix, false);
        document->SetTableLayout(Columns);
    }

    ObjectId IdOf(const Quorin::Object& object) const { return document->GetObjectId(object); }

    // The map goes through by reference, so successive calls with the same map accumulate in it.
    // The cast gives null if the result is of another type.
    boost::shared_ptr<QelDataObject> Salvage(ParentMap& parents)
    {
        return boost::dynamic_pointer_cast<QelDataObject>(
            model.GetObjectSalvager(true)->SalvageObjects(root, parents));
    }

    void ExpectSettingsOf(const Quorin::ChemDoc& copy) const
    {
        // Both option sets start from the same null identifier, so they can differ only in what
        // the two documents fill in.
        Quorin::DataModelOptions source{ObjectId()}, copied{ObjectId()};
        document->GetOptions(source);
        copy.GetOptions(copied);
        EXPECT_EQ(copied, source);
        EXPECT_EQ(copy.GetMatrix(), TurnedMatrix);
        EXPECT_EQ(copy.GetTableLayout(), Columns);
    }
};

TEST_F(SalvagerTest, CopiesASelectedMoleculeWithItsChildrenIntoANewDocument)
{
    caffeine.SetSelected(true);
    residue.SetLabel("ring");
    ParentMap parents;
    auto copy = Salvage(parents);
    ASSERT_TRUE(copy);

    // Only the molecule is selected, yet its two children are listed under it. Alanine is not
    // selected and must not appear under the root.
    const ParentMap expected = {{root, {IdOf(caffeine)}}, {IdOf(caffeine), {IdOf(conformation), IdOf(residue)}}};
    EXPECT_EQ(parents, expected);

    auto target = copy->GetMoleculeData();
    ASSERT_NE(target, document);
    EXPECT_EQ(target->GetAbstractModel()->GetDataObject(), copy);
    const auto& copied = target->GetTreeRoot()->GetChildren();
    ASSERT_EQ(copied.size(), 1u);
    auto* molecule = dynamic_cast<Quorin::Molecule*>(copied.front().get());
    ASSERT_TRUE(molecule);
    // The copy is an object in its own right: it gets a new identifier, and the selection that
    // picked the source is not carried over.
    EXPECT_NE(molecule->GetOID(), caffeine.GetOID());
    EXPECT_EQ(molecule->GetLabel(), caffeine.GetLabel());
    EXPECT_EQ(molecule->CalculateNumberAtoms(), caffeine.CalculateNumberAtoms());
    EXPECT_FALSE(molecule->IsSelected());
    ASSERT_EQ(molecule->GetChildren().size(), 2u);
    EXPECT_TRUE(dynamic_cast<Quorin::Conformation*>(molecule->GetChildren()[0].get()));
    EXPECT_TRUE(dynamic_cast<Quorin::Residue*>(molecule->GetChildren()[1].get()));
    EXPECT_EQ(molecule->GetChildren()[1]->GetLabel(), "ring");
    ExpectSettingsOf(*target);
}

TEST_F(SalvagerTest, NothingSelectedLeavesTheMapAsItWasButCopiesTheSettings)
{
    // The map starts with an entry, so that clearing it would show as well as adding to it.
    const ParentMap before = {{ObjectId(), {root}}};
    ParentMap parents = before;
    auto copy = Salvage(parents);
    ASSERT_TRUE(copy);
    EXPECT_EQ(parents, before);
    EXPECT_TRUE(copy->GetChemDoc().GetTreeRoot()->GetChildren().empty());
    ExpectSettingsOf(copy->GetChemDoc());
}

TEST_F(SalvagerTest, SecondCallAddsToTheFirstWithoutDuplicates)
{
    caffeine.SetSelected(true);
    ParentMap parents;
    auto first = Salvage(parents);
    alanine.SetSelected(true);
    auto second = Salvage(parents);
    // Caffeine is still selected in the second call and is met twice, but appears once under the
    // root, with alanine after it.
    const ParentMap expected = {{root, {IdOf(caffeine), IdOf(alanine)}},
                                {IdOf(caffeine), {IdOf(conformation), IdOf(residue)}}};
    EXPECT_EQ(parents, expected);
    EXPECT_NE(first->GetMoleculeData(), second->GetMoleculeData());
}

TEST_F(SalvagerTest, ParentsComeFromTheSalvagersOwnModel)
{
    auto other = MakeDocument();
    caffeine.SetSelected(true);
    ParentMap parents;
    ModelOf(*other).GetObjectSalvager(true)->SalvageObjects(root, parents);
    // The root belongs to the fixture's document, but the parents are looked up in the other
    // model, which does not hold these objects. All three therefore land under the null identifier
    // instead of under the root and caffeine.
    const ParentMap expected = {{ObjectId(), {IdOf(caffeine), IdOf(conformation), IdOf(residue)}}};
    EXPECT_EQ(parents, expected);
}

TEST_F(SalvagerTest, FailuresLeaveTheMapAsItWas)
{
    // With a molecule selected there is something to add, so an unchanged map is not merely the
    // result of an empty selection.
    caffeine.SetSelected(true);
    auto bare = MakeDocument();
    auto creator = Quorin::DataModelPropertyDatabaseV1::GetAbstractModelCreator();
    const AbstractModel::ModelId plainModel = 0xFFF0;
    AbstractModelDatabase::PropertyDatabaseV1 plainDatabase(plainModel);
    auto modelWithoutHierarchy = creator(plainModel);
    auto salvagerOf = [](const boost::shared_ptr<Quorin::ChemDoc>& doc) { return ModelOf(*doc).GetObjectSalvager(true); };
    // The document ends with the lambda, while the returned pointer keeps its model alive.
    auto orphanedModel = [] {
        auto doc = MakeDocument();
        return boost::shared_ptr<AbstractModel::IAbstractModelPrivate>(doc->GetAbstractModel());
    }();
    const auto stored = model.GetObjectFactory(0, true)->CreateObject(L"Molecule", model.GetId())->GetId();

    struct Case {
        const char* what;
        boost::shared_ptr<AbstractModel::IObjectSalvager> salvager;
        ObjectId root;
        std::uint32_t code;
    };
    // The document made inside the initialiser is gone before the loop starts, so that salvager
    // has outlived its model. Only the loaded object that is not a tree root has a code of its
    // own; the other cases share one.
    const Case cases[] = {
        {"a root that is not loaded", model.GetObjectSalvager(true), stored, 0x1100001},
        {"the null root", model.GetObjectSalvager(true), ObjectId(), 0x1100001},
        {"a root of a model without database", model.GetObjectSalvager(true), ObjectId{0xFFFE, 1, 1}, 0x1100001},
        {"a document without document object", model.GetObjectSalvager(true), bare->GetTreeRootId(), 0x1100001},
        {"a root that is not a tree root", model.GetObjectSalvager(true), IdOf(caffeine), 0x1110008},
        {"a salvager whose model has gone", salvagerOf(MakeDocument()), root, 0x1100001},
        {"a model without database", orphanedModel->GetObjectSalvager(true), root, 0x1100001},
        {"a database without hierarchy", modelWithoutHierarchy->GetObjectSalvager(true), root, 0x1100001},
    };
    const ParentMap before = {{ObjectId(), {root}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParentMap parents = before;
        try {
            c.salvager->SalvageObjects(c.root, parents);
            ADD_FAILURE() << "no failure";
        } catch (const Common::Exception& error) {
            EXPECT_EQ(error.GetCode(), c.code);
        }
        // Checked after the exception has been caught: a failing call must not leave half of its
        // entries behind.
        EXPECT_EQ(parents, before);
    }
}

} // namespace
