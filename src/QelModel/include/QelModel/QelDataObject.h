#pragma once
// The host's document objects for molecular documents: each owns one
// document and attaches itself to the model of that document.

#include <QelModel/Export.h>
#include <QelModel/IModelHelper.h>

#include <AbstractModel/IAbstractModel.h>
#include <Common/URI.h>
#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/ProxyObject.h>
#include <Persistence/DataObject.h>
#include <QelUtilities/MoleculeDataObject.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace QelModel {

class QELMODEL_EXPORT QelDataObject : public Persistence::DataObject,
                                      public QelUtilities::MoleculeDataObject,
                                      public boost::enable_shared_from_this<QelDataObject> {
public:
    // Makes a document object for document, or for a new empty document made
    // with options when document is empty, and attaches it to its model.
    static boost::shared_ptr<QelDataObject> Create(const Common::URI& path, boost::shared_ptr<Quorin::ChemDoc> document,
                                                   DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options);
    ~QelDataObject() override;

    // "QEL", read from the module's string table.
    static std::wstring GetModelType();
    bool SupportsType(const std::wstring& type) const override;
    // The document's model; with required, a missing model throws
    // Common::Exception 0x1100001.
    boost::shared_ptr<AbstractModel::IAbstractModel> GetAbstractModel(bool required) const override;
    // False without a model, or while the model's data storage is busy.
    bool CanSaveNow() const override;
    virtual void Initialize();
    // Makes helper the delegate of the document's model.
    virtual void SetModelHelper(boost::shared_ptr<IModelHelper> helper);

    boost::shared_ptr<Quorin::ChemDoc> GetMoleculeData() override;
    Quorin::ChemDoc& GetChemDoc() override;
    // The document of a model's attached document object, or empty.
    static boost::shared_ptr<Quorin::ChemDoc> GetChemDoc(boost::shared_ptr<AbstractModel::IAbstractModel> model);

protected:
    QelDataObject(boost::shared_ptr<Quorin::ChemDoc> document, const Common::URI& path,
                  DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options);
    QelDataObject(boost::shared_ptr<Quorin::ChemDoc> document, const std::wstring& type, const Common::URI& path,
                  DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options);
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModelPrivate() const;

private:
    class QelDataObjectImp;
    boost::shared_ptr<QelDataObjectImp> imp_;
};

class QELMODEL_EXPORT Qel2DataObject : public QelDataObject {
public:
    static boost::shared_ptr<Qel2DataObject> Create(const Common::URI& path, boost::shared_ptr<Quorin::ChemDoc> document,
                                                    DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options);
    ~Qel2DataObject() override;

    // "QEL2", read from the module's string table.
    static std::wstring GetModelType();
    // "QEL2" and "QEL".
    bool SupportsType(const std::wstring& type) const override;

private:
    Qel2DataObject(boost::shared_ptr<Quorin::ChemDoc> document, const Common::URI& path,
                   DataStorage::DataStoragePropertyDatabaseV1::ModelOptions options);
};

// A plain document object of type "QELP" with a batch of properties.
class QELMODEL_EXPORT PropertiesDataObject : public Persistence::DataObject, public DataStorage::PropertiesBatch {
public:
    PropertiesDataObject();
    ~PropertiesDataObject() override;
};

} // namespace QelModel
