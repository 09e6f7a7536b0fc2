/*
 * Wraps a molecule document as a data object of the persistence framework and ties it to the model
 * registered under the document's model identifier. Create builds the object, puts it under a
 * shared pointer and calls Initialize, which attaches it to the model; the destructor detaches it
 * again. The model is looked up anew each time and not stored here, so it may be absent at any
 * call.
 */
#include <QelModel/QelDataObject.h>

#include "ModelErrors.h"
#include "ModelLookups.h"
#include "QelAbstractModel.h"

#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/ChemDoc.h>

#include <boost/make_shared.hpp>

namespace QelModel {

// Holds a document from construction on: a null one is replaced with a new ChemDoc, the only case
// that uses options. The methods below dereference document without a check because of this.
class QelDataObject::QelDataObjectImp {
public:
    QelDataObjectImp(boost::shared_ptr<Quorin::ChemDoc> document,
                     DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options)
        : document(document ? std::move(document)
                            : boost::make_shared<Quorin::ChemDoc>(::AbstractModel::ObjectId(), options)) {}
    virtual ~QelDataObjectImp() = default;

    boost::shared_ptr<Quorin::ChemDoc> document;
};

namespace {

// The model of a document's model identifier, or empty.
boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> ModelOf(const Quorin::ChemDoc& document)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(document.GetModelId(), false);
    return database ? database->GetAbstractModel() : nullptr;
}

// Shares a new document object, which sets its self-reference, and attaches
// it to its model.
template <class DataObject>
boost::shared_ptr<DataObject> Attached(DataObject* created)
{
    boost::shared_ptr<DataObject> shared(created);
    // Initialize calls shared_from_this, which needs an owning shared pointer, so the call cannot
    // move into the constructor.
    shared->Initialize();
    return shared;
}

} // namespace

boost::shared_ptr<QelDataObject> QelDataObject::Create(const Common::URI& path, boost::shared_ptr<Quorin::ChemDoc> document,
                                                       DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options)
{
    return Attached(new QelDataObject(std::move(document), path, options));
}

QelDataObject::QelDataObject(boost::shared_ptr<Quorin::ChemDoc> document, const Common::URI& path,
                             DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options)
    : QelDataObject(std::move(document), GetModelType(), path, options) {}

// Takes the type name as an argument so that a derived class can give its own; a virtual call
// would not reach the derived class during construction.
QelDataObject::QelDataObject(boost::shared_ptr<Quorin::ChemDoc> document, const std::wstring& type,
                             const Common::URI& path, DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options)
    : Persistence::DataObject(type), imp_(new QelDataObjectImp(std::move(document), options))
{
    SetPath(path);
}

QelDataObject::~QelDataObject()
{
    // imp_ still exists here, since members are destroyed after this body. Weak pointers to this
    // object have already expired, so a model that watched this one finds none attached and drops
    // its document; a model that watches another one and has counted this one lowers its count.
    if (auto model = ModelOf(*imp_->document))
        model->SetDataObject(nullptr);
}

std::wstring QelDataObject::GetModelType()
{
    return WStringFromId(0x20C0000);
}

bool QelDataObject::SupportsType(const std::wstring& type) const
{
    return type == GetModelType();
}

boost::shared_ptr<::AbstractModel::IAbstractModel> QelDataObject::GetAbstractModel(bool required) const
{
    return RequirePresent<::AbstractModel::IAbstractModel>(GetAbstractModelPrivate(), required);
}

boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> QelDataObject::GetAbstractModelPrivate() const
{
    return ModelOf(*imp_->document);
}

bool QelDataObject::CanSaveNow() const
{
    auto model = GetAbstractModelPrivate();
    auto manager = model ? model->GetDataStorageManager(false) : nullptr;
    return manager && manager->TaskFinished(1);
}

void QelDataObject::Initialize()
{
    // Pairs with the one detach in the destructor; calling it twice would raise the model's count
    // with nothing to lower it.
    if (auto model = GetAbstractModelPrivate())
        model->SetDataObject(shared_from_this());
}

void QelDataObject::SetModelHelper(boost::shared_ptr<IModelHelper> helper)
{
    if (auto model = boost::dynamic_pointer_cast<QelAbstractModel>(GetAbstractModelPrivate()))
        model->SetModelHelper(std::move(helper));
}

boost::shared_ptr<Quorin::ChemDoc> QelDataObject::GetMoleculeData()
{
    return imp_->document;
}

Quorin::ChemDoc& QelDataObject::GetChemDoc()
{
    // Lends the document without sharing ownership, unlike GetMoleculeData, so the reference must
    // not outlive the last owner.
    return *imp_->document;
}

boost::shared_ptr<Quorin::ChemDoc> QelDataObject::GetChemDoc(boost::shared_ptr<::AbstractModel::IAbstractModel> model)
{
    // A null model, a model without a data object and a data object of another kind all end in
    // null.
    auto dataObject = model ? boost::dynamic_pointer_cast<QelDataObject>(model->GetDataObject()) : nullptr;
    return dataObject ? dataObject->GetMoleculeData() : nullptr;
}

boost::shared_ptr<Qel2DataObject> Qel2DataObject::Create(const Common::URI& path, boost::shared_ptr<Quorin::ChemDoc> document,
                                                         DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options)
{
    return Attached(new Qel2DataObject(std::move(document), path, options));
}

Qel2DataObject::Qel2DataObject(boost::shared_ptr<Quorin::ChemDoc> document, const Common::URI& path,
                               DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options)
    : QelDataObject(std::move(document), GetModelType(), path, options) {}

// The base destructor detaches; detaching here as well would count twice.
Qel2DataObject::~Qel2DataObject() = default;

std::wstring Qel2DataObject::GetModelType()
{
    return WStringFromId(0x20C0001);
}

// Accepts the base type as well, while QelDataObject does not accept this one.
bool Qel2DataObject::SupportsType(const std::wstring& type) const
{
    return type == GetModelType() || type == QelDataObject::GetModelType();
}

PropertiesDataObject::PropertiesDataObject() : Persistence::DataObject(L"QELP") {}

PropertiesDataObject::~PropertiesDataObject() = default;

} // namespace QelModel
