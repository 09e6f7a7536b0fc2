/*
 * Exercises the model that a document owns: the components it hands out, its attached data object,
 * its root, and its behavior while being destroyed. A data object is attached and detached through
 * SetDataObject, and the model counts these calls. The shutdown tests install an observer that
 * outlives a single test unless cleared, then drop the document so that the model is destroyed
 * inside reset().
 */
#include "ModelFixture.h"

#include <AbstractModel/AbstractModel.h>
#include <AbstractModel/IHierarchicalModel.h>
#include <Common/Exception.h>
#include <Persistence/DataObject.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace QelTesting;

TEST(QelAbstractModel, HandsOutEveryComponentWhetherRequiredOrNot)
{
    auto document = MakeDocument();
    auto& model = ModelOf(*document);
    for (bool required : {false, true}) {
        EXPECT_TRUE(model.GetTabularModel(required));
        EXPECT_TRUE(model.GetExternalTableController(required));
        EXPECT_TRUE(model.GetPropertyDictionary(required));
        EXPECT_TRUE(model.GetObjectSalvager(required));
    }
}

TEST(QelAbstractModel, HandsOutItselfAsHierarchyAndSharedModel)
{
    auto document = MakeDocument();
    auto& model = ModelOf(*document);
    EXPECT_EQ(model.GetSharedModel(), document->GetAbstractModel());
    auto hierarchy = model.GetHierarchicalModel(true);
    ASSERT_TRUE(hierarchy);
    // The hierarchy is another interface of the same object, and its pointer may hold a different
    // address, so it is cast across before comparing.
    EXPECT_EQ(dynamic_cast<AbstractModel::IAbstractModel*>(hierarchy.get()), &model);
}

TEST(QelAbstractModel, NestedAttachesOnlyCount)
{
    auto document = MakeDocument();
    auto& model = ModelOf(*document);
    auto first = boost::make_shared<Persistence::DataObject>(L"QEL");
    auto second = boost::make_shared<Persistence::DataObject>(L"QEL");

    // Null means detach, not replace. The count goes 1, 2, then back to 1 and 0, and the first
    // object stays in place until it reaches 0.
    model.SetDataObject(first);
    model.SetDataObject(second);
    EXPECT_EQ(model.GetDataObject(), first);
    model.SetDataObject(nullptr); // the second detaches
    EXPECT_EQ(model.GetDataObject(), first);
    model.SetDataObject(nullptr); // the first detaches
    EXPECT_FALSE(model.GetDataObject());
    model.SetDataObject(nullptr); // with nothing attached: stays empty
    EXPECT_FALSE(model.GetDataObject());
}

TEST(QelAbstractModel, AnObjectThatHasGoneCountsAsDetached)
{
    auto document = MakeDocument();
    auto& model = ModelOf(*document);
    auto gone = boost::make_shared<Persistence::DataObject>(L"QEL");
    model.SetDataObject(gone);
    // No detach is sent here. The model must not keep the object alive, and once it has expired
    // the next one takes its place instead of only being counted.
    gone.reset();
    auto next = boost::make_shared<Persistence::DataObject>(L"QEL");
    model.SetDataObject(next);
    EXPECT_EQ(model.GetDataObject(), next);
}

TEST(QelAbstractModel, RootOfAModelWithoutDocumentIsNull)
{
    auto document = MakeDocument();
    auto& model = ModelOf(*document);
    // The document exists, but the model learns of it through an attached data object, and none is
    // attached yet.
    EXPECT_TRUE(model.GetRootId().IsNull());
    auto hierarchy = model.GetHierarchicalModel(true);
    EXPECT_FALSE(hierarchy->GetRootObject(false));
    EXPECT_THROW(hierarchy->GetRootObject(true), Common::Exception);
}

TEST(QelAbstractModel, ShutsDownFirstWhileItsManagerStillExists)
{
    auto document = MakeDocument();
    const auto id = document->GetModelId();
    int shutDowns = 0;
    AbstractModel::Testing::SetShutDownObserver([&](AbstractModel::IAbstractModelPrivate& model) {
        ++shutDowns;
        EXPECT_EQ(model.GetId(), id);
        EXPECT_TRUE(model.GetDataStorageManager(false));
    });
    document.reset();
    // The observer refers to local variables, so it must be cleared before they go out of scope.
    AbstractModel::Testing::SetShutDownObserver(nullptr);
    // Without this count the test would pass even if the observer, and the checks inside it, did
    // not run.
    EXPECT_EQ(shutDowns, 1);
}

TEST(QelAbstractModel, WhileShuttingDownItNoLongerHandsOutItself)
{
    auto document = MakeDocument();
    int shutDowns = 0;
    AbstractModel::Testing::SetShutDownObserver([&](AbstractModel::IAbstractModelPrivate& model) {
        ++shutDowns;
        EXPECT_FALSE(model.GetSharedModel());
        EXPECT_FALSE(model.GetHierarchicalModel(false));
        // Caught inside the observer, because the call comes from a destruction in progress and an
        // exception must not escape from that.
        try {
            model.GetHierarchicalModel(true);
            ADD_FAILURE() << "a model being destroyed handed itself out";
        } catch (const Common::Exception& error) {
            EXPECT_EQ(error.GetCode(), 0x1100001u);
        }
    });
    document.reset();
    AbstractModel::Testing::SetShutDownObserver(nullptr);
    EXPECT_EQ(shutDowns, 1);
}

} // namespace
