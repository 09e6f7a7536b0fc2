/*
 * Checks the free functions that reach a model, its ids, its objects and its private interfaces
 * through a pointer that may be weak, shared or empty. One helper per pointer form collects the
 * answers into a struct, and both forms are then held to the same expected values. The models
 * range from a full document's model, through stubs lacking the private interface or the storage
 * manager, to one already destroyed.
 */
#include <tabular/ModelPointers.h>

#include "ModelFixture.h"
#include "StubModels.h"

#include <AbstractModel/IObject.h>
#include <QelModel/QelDataObject.h>

#include <gtest/gtest.h>

namespace {

using namespace TabularModel;
using AbstractModel::ObjectId;

// What every function answers for one model, through the weak and the shared
// form.
struct Answers {
    bool locked;
    AbstractModel::ModelId id;
    ObjectId root;
    bool object;
    bool privateModel;
    bool manager;
};

// Each function locks the weak pointer for itself, so an expired one has to be handled in all six
// calls.
Answers Ask(const WeakModelPointer& weak, const ObjectId& objectId)
{
    return {bool(LockModel(weak)), GetModelId(weak), GetModelRootId(weak), bool(GetObjectFromModel(weak, objectId)),
            bool(CastToAbstractModelPrivate(weak)), bool(GetModelDataStorageManagerPrivate(weak))};
}

Answers Ask(const ModelPointer& shared, const ObjectId& objectId)
{
    return {bool(LockModel(shared)), GetModelId(shared), GetModelRootId(shared), bool(GetObjectFromModel(shared, objectId)),
            bool(CastToAbstractModelPrivate(shared)), bool(GetModelDataStorageManagerPrivate(shared))};
}

void ExpectBoth(const ModelPointer& model, const ObjectId& objectId, const Answers& expected, const char* what)
{
    // The weak copy is made from the shared pointer that the caller still holds, so an empty
    // pointer here tests the released case and not one that expires later.
    for (const auto& answers : {Ask(WeakModelPointer(model), objectId), Ask(model, objectId)}) {
        EXPECT_EQ(answers.locked, expected.locked) << what;
        EXPECT_EQ(answers.id, expected.id) << what;
        EXPECT_EQ(answers.root, expected.root) << what;
        EXPECT_EQ(answers.object, expected.object) << what;
        EXPECT_EQ(answers.privateModel, expected.privateModel) << what;
        EXPECT_EQ(answers.manager, expected.manager) << what;
    }
}

TEST(ModelPointers, AnswerForALiveAReleasedAndAPublicOnlyModel)
{
    auto document = QelTesting::MakeDocument();
    auto& molecule = QelTesting::LoadMolecule(*document, "caffeine.mol");
    const auto moleculeId = document->GetObjectId(molecule);
    const auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    const ModelPointer live = document->GetAbstractModel();
    ExpectBoth(live, moleculeId, {true, document->GetModelId(), document->GetTreeRootId(), true, true, true}, "live");

    ExpectBoth(ModelPointer(), moleculeId, {false, 0, ObjectId(), false, false, false}, "released");

    // The stub answers its own id and root, but has no object for the molecule's identifier and
    // cannot be cast to the private interface.
    const ModelPointer publicOnly = boost::make_shared<QelTesting::PublicOnlyModel>(42, ObjectId{42, 1, 7});
    ExpectBoth(publicOnly, moleculeId, {true, 42, ObjectId{42, 1, 7}, false, false, false}, "public only");
}

TEST(ModelPointers, AWeakPointerWhoseModelHasGoneAnswersEmpty)
{
    WeakModelPointer weak;
    {
        // The inner scope ends the document's life. The lock is asserted first, so the empty
        // answers below come from the model's end and not from a pointer that was never set.
        auto document = QelTesting::MakeDocument();
        weak = document->GetAbstractModel();
        ASSERT_TRUE(LockModel(weak));
    }
    const auto answers = Ask(weak, ObjectId{1, 2, 3});
    EXPECT_FALSE(answers.locked);
    EXPECT_EQ(answers.id, 0);
    EXPECT_TRUE(answers.root.IsNull());
    EXPECT_FALSE(answers.object || answers.privateModel || answers.manager);
}

TEST(ModelPointers, AModelWithoutADataStorageManagerGivesNoneWithoutThrowing)
{
    // Kept as a pointer to the derived type, so the calls below also test the conversion and the
    // choice between the two overloads.
    const auto model = boost::make_shared<QelTesting::ManagerlessPrivateModel>(43, ObjectId());
    // A shared pointer to a derived model reaches the shared form.
    EXPECT_EQ(GetModelId(model), 43);
    EXPECT_TRUE(CastToAbstractModelPrivate(model));
    // The private cast succeeds for this model, so the missing manager is met one step later and
    // must give an empty pointer.
    EXPECT_NO_THROW(EXPECT_FALSE(GetModelDataStorageManagerPrivate(model)));
    EXPECT_EQ(LockModel(model), ModelPointer(model));
}

} // namespace
