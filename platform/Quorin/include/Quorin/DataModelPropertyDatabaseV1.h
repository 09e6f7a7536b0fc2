#pragma once

#include <DataStorage/DataStoragePropertyDatabaseV1.h>

namespace Quorin {

class ChemDoc;

// The property database of a molecular document.
class DataModelPropertyDatabaseV1 : public DataStorage::DataStoragePropertyDatabaseV1 {
public:
    using Creator = boost::shared_ptr<AbstractModel::IAbstractModelPrivate> (*)(const AbstractModel::ModelId&);

    DataModelPropertyDatabaseV1(AbstractModel::ModelId model, ChemDoc& document)
        : DataStoragePropertyDatabaseV1(model), document_(document) {}

    // The creator that documents call for their model; registered once.
    static void SetAbstractModelCreator(Creator creator);
    static Creator GetAbstractModelCreator();
    static DataModelPropertyDatabaseV1* GetInstance(AbstractModel::ModelId model, bool create);

    ChemDoc& GetDocument() const { return document_; }
    // The document's object of the identifier's key, when the identifier
    // names this model and the object's class.
    AbstractModelDatabase::ObjectBaseV1* GetOnlineObject(const AbstractModel::ObjectId& id, bool* online) const override;
    // A new stored object of the class, with a fresh object number.
    AbstractModel::ObjectId CreateObjectAsDefaultNew(const AbstractModelDatabase::ObjectBaseV1* templateObject,
                                                     std::uint16_t classType, bool offlineable) override;

private:
    ChemDoc& document_;
};

} // namespace Quorin
