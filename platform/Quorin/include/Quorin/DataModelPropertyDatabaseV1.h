#pragma once

#include <DataStorage/DataStoragePropertyDatabaseV1.h>

#include <memory>

namespace Quorin {

class ChemDoc;
class TreeNode;

// The property database of a molecular document.
// Stand-in decisions: the hierarchy is the document's tree, with the stored
// objects that are not loaded as the last children of the tree root, in
// identifier order; the selection and the visibility lock are the loaded
// objects' own, or the stored ones; setting the lock of an object that is
// neither loaded nor stored does nothing. A loaded object's user property
// has the record flags that its own flags make: 4 readable, 2 writable and
// 0x10 hidden; so a readable and writable one has the flags 6 that a
// client's SetProperties writes, and a hidden one a flag that the client's
// listing leaves out.
class DataModelPropertyDatabaseV1 : public ::DataStorage::DataStoragePropertyDatabaseV1 {
public:
    using Creator = boost::shared_ptr<AbstractModel::IAbstractModelPrivate> (*)(const AbstractModel::ModelId&);

    DataModelPropertyDatabaseV1(AbstractModel::ModelId model, ChemDoc& document);
    ~DataModelPropertyDatabaseV1() override;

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
    // The user property of the loaded object, named by the narrowed name.
    bool SetLoadedObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                 const boost::any& value) override;
    bool RemoveLoadedObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name) override;
    bool GetLoadedObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                 boost::any& value) const override;
    // In the order in which the object holds them.
    std::vector<LoadedProperty> GetLoadedObjectProperties(const AbstractModel::ObjectId& id) const override;
    bool FindLoadedObjectId(std::uint32_t key, AbstractModel::ObjectId& id) const override;
    AbstractModelDatabase::HierarchicalPropertyTableV1* GetHierarchyTable() override { return hierarchy_.get(); }
    AbstractModelDatabase::BooleanIndirectPropertyTableV1* GetSelectionTable() override { return &selection_; }
    AbstractModelDatabase::BooleanIndirectPropertyTableV1* GetVisibilityLockTable() override { return &visibilityLock_; }

private:
    // A flag of the loaded node, or else of the stored record; false for
    // neither.
    bool ReadFlag(const AbstractModel::ObjectId& id, bool (*loaded)(const TreeNode&), bool ::DataStorage::StoredObject::*stored) const;
    void SetVisibilityLock(const AbstractModel::ObjectId& id, bool locked);

    ChemDoc& document_;
    std::unique_ptr<AbstractModelDatabase::HierarchicalPropertyTableV1> hierarchy_;
    AbstractModelDatabase::BooleanIndirectPropertyTableV1 selection_;
    AbstractModelDatabase::BooleanIndirectPropertyTableV1 visibilityLock_;
};

} // namespace Quorin
