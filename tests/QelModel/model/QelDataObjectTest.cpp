/*
 * Covers the data objects that tie a document and its model to the host's persistence interface.
 * Creating one attaches it to the document's model, making a new document if none is given, and
 * destroying it detaches it again. The model finds its document, and so its root, only while such
 * an object is attached. The tests follow that link in both directions and then break it, by
 * dropping the object, the document or the model.
 */
#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>

#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>

#include <gtest/gtest.h>

namespace {

using namespace QelTesting;
using QelModel::Qel2DataObject;
using QelModel::QelDataObject;

TEST(QelDataObject, SupportsItsOwnTypesOnly)
{
    auto qel = QelDataObject::Create(Common::URI(L"a.qel"), nullptr, 0);
    auto qel2 = Qel2DataObject::Create(Common::URI(L"b.qel"), nullptr, 0);
    const struct {
        const wchar_t* type;
        // QEL2 accepts QEL as well, but not the other way round. The match is on the whole name
        // and its case, so "qel" and "QELP" fail for both.
        bool qelSupports, qel2Supports;
    } cases[] = {{L"QEL", true, true}, {L"QEL2", false, true}, {L"qel", false, false}, {L"QELP", false, false}, {L"", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(qel->SupportsType(c.type), c.qelSupports) << c.type;
        EXPECT_EQ(qel2->SupportsType(c.type), c.qel2Supports) << c.type;
    }
    EXPECT_EQ(qel->GetType(), L"QEL");
    EXPECT_EQ(qel2->GetType(), L"QEL2");
    EXPECT_EQ(qel->GetPath(), L"a.qel");
    EXPECT_EQ(QelModel::PropertiesDataObject().GetType(), L"QELP");
}

TEST(QelDataObject, CreatedWithoutDocumentMakesANewOne)
{
    auto dataObject = QelDataObject::Create(Common::URI(), nullptr, 3);
    auto document = dataObject->GetMoleculeData();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetOptions(), 3u);
    EXPECT_EQ(&dataObject->GetChemDoc(), document.get());
    // From here the links are followed in a circle: data object to model, model back to the data
    // object, and from the model to the document again.
    auto model = dataObject->GetAbstractModel(true);
    EXPECT_EQ(model->GetDataObject(), dataObject);
    EXPECT_EQ(model->GetRootId(), document->GetTreeRootId());
    EXPECT_EQ(QelDataObject::GetChemDoc(model), document);
}

TEST(QelDataObject, SecondObjectOnOneDocumentOnlyCounts)
{
    auto document = MakeDocument();
    auto& model = ModelOf(*document);
    auto qel = QelDataObject::Create(Common::URI(), document, 0);
    auto qel2 = Qel2DataObject::Create(Common::URI(), document, 0);
    EXPECT_EQ(model.GetDataObject(), qel);
    // Two attaches are counted, so one detach leaves 1 and qel stays. If the derived and the base
    // part each detached, the count would reach 0 and the model would lose qel while it is still
    // alive.
    qel2.reset(); // detaches once, not twice
    EXPECT_EQ(model.GetDataObject(), qel);
    EXPECT_EQ(model.GetRootId(), document->GetTreeRootId());
    qel.reset();
    EXPECT_FALSE(model.GetDataObject());
    EXPECT_TRUE(model.GetRootId().IsNull());
    // The document is still held here. Only the way to it from the model is gone.
    EXPECT_FALSE(QelDataObject::GetChemDoc(document->GetAbstractModel()));
}

TEST(QelDataObject, ModelWatchingADestroyedDocumentAnswersWithoutIt)
{
    auto dataObject = QelDataObject::Create(Common::URI(), nullptr, 0);
    // This extra owner lets the model outlive its document. Its root must then read as null and
    // not be looked up in a destroyed document.
    boost::shared_ptr<AbstractModel::IAbstractModel> model = dataObject->GetAbstractModel(true);
    dataObject.reset(); // releases the document, which releases its model
    EXPECT_TRUE(model->GetRootId().IsNull());
}

TEST(QelDataObject, CanSaveOnlyWhenTheManagerHasFinished)
{
    auto dataObject = QelDataObject::Create(Common::URI(), nullptr, 0);
    EXPECT_TRUE(dataObject->CanSaveNow());
    // The busy switch is on the concrete manager, not on the interface. Casting to a reference
    // throws if the manager is of another class.
    auto& manager = dynamic_cast<DataStorage::DataStorageManager&>(
        *dataObject->GetAbstractModel(true)->GetDataStorageManager(true));
    manager.TestSeamSetBusy(true);
    EXPECT_FALSE(dataObject->CanSaveNow());
}

TEST(QelDataObject, WithoutModelNothingFailsButTheRequiredModel)
{
    auto document = MakeDocument();
    auto dataObject = QelDataObject::Create(Common::URI(), document, 0);
    // Released only after Create, so that the object has attached to a model which then disappears
    // beneath it.
    document->TestSeamReleaseModel();
    EXPECT_FALSE(dataObject->GetAbstractModel(false));
    EXPECT_THROW(dataObject->GetAbstractModel(true), Common::Exception);
    EXPECT_FALSE(dataObject->CanSaveNow());
    // Has no expectation of its own: with no model to pass the helper to, the call must simply
    // return without throwing.
    dataObject->SetModelHelper(nullptr);
}

TEST(QelDataObject, AnswersThroughTheHostsDataObjectInterface)
{
    auto document = MakeDocument();
    auto qel = QelDataObject::Create(Common::URI(), document, 0);
    // Held as the base interface, so the calls below reach the QEL behavior only if the overrides
    // really match the host's virtual methods.
    boost::shared_ptr<Persistence::IDataObject> host = ModelOf(*document).GetDataObject();
    ASSERT_EQ(host, qel);
    EXPECT_TRUE(host->SupportsType(L"QEL"));
    EXPECT_FALSE(host->SupportsType(L"QEL2"));
    EXPECT_EQ(host->GetAbstractModel(true), document->GetAbstractModel());
    EXPECT_TRUE(host->CanSaveNow());
    // Must precede the release below, since the manager is reached through the model.
    dynamic_cast<DataStorage::DataStorageManager&>(*ModelOf(*document).GetDataStorageManager(true)).TestSeamSetBusy(true);
    EXPECT_FALSE(host->CanSaveNow());
    document->TestSeamReleaseModel();
    EXPECT_FALSE(host->GetAbstractModel(false));
    EXPECT_THROW(host->GetAbstractModel(true), Common::Exception);
    EXPECT_FALSE(host->CanSaveNow());

    boost::shared_ptr<Persistence::IDataObject> qel2 = Qel2DataObject::Create(Common::URI(), nullptr, 0);
    EXPECT_TRUE(qel2->SupportsType(L"QEL"));
    EXPECT_TRUE(qel2->SupportsType(L"QEL2"));

    // A plain data object: its own type only, no model, always ready.
    boost::shared_ptr<Persistence::IDataObject> plain = boost::make_shared<QelModel::PropertiesDataObject>();
    EXPECT_TRUE(plain->SupportsType(L"QELP"));
    EXPECT_FALSE(plain->SupportsType(L"QEL"));
    EXPECT_FALSE(plain->GetAbstractModel(false));
    EXPECT_THROW(plain->GetAbstractModel(true), Common::Exception);
    // The opposite of a QEL object, which answers false once it has no model.
    EXPECT_TRUE(plain->CanSaveNow());
}

} // namespace
