#pragma once
// A model's data storage manager: it loads stored objects into the model and
// runs the data storage's work for it.
//
// Stand-in decisions: the manager holds its model weakly. LoadObjects records
// each request; by default it delivers the list at once through the model's
// NotifyObjectsInstantiated, and a test may hold deliveries back and release
// them later, to order events.
// It owns the model's allocator of data-table keys. A table operation runs at
// once (or when a test releases it) on the external tables of the serializer
// that the manager was made with; its notification then goes to the model's
// external table controller (HandleOperationNotification), and after that
// the model raises it (NotifyExternalTableModified). An operation whose model
// has gone still runs, and nobody is told.
//
// Database keys: serializer type 1 is the main serializer, the only one. Key
// access 1 gets an object's key or makes a record for it (not holding the
// object) with a new key; access 0 only gets, 0 meaning none. A new key stays
// pending until the key manager's SubmitPendingRecords.
//
// Processors: type 2 takes a BasicMoleculePropertiesQueueItem and, before it
// returns, stores each entry in the record of its key as eight stored
// properties named by the framework's texts (Molecular Weight, Exact Mol.
// Weight, Molecular Volume, Net Formal Charge, Net Partial Charge as double;
// Molecular Formula, Molecular Composition as std::string; Number of Atoms as
// int). An entry without a record, with a pending key or without figures is
// dropped. Any other processor type, or an item of another kind, is refused.
// The two flags of AddQueueItemToProcessor are accepted and not used.
//
// Reads of stored properties: RetrieveObjectProperty answers a record's
// property; for the structure (the text of 0x1100015) a record with a stored
// form answers a Common::Structure of that form ("qvx" 5, "mol" 2, "pdb" 3,
// "mol2" 4, any other 0) holding its bytes. GetPropertyByName lets a loaded
// object answer from itself first (its label for the name, its user
// properties), then the record; 1 found, 0 not. UpdateObjectProperties has
// nothing left to store, since a proxy's writes reach the record at once;
// its calls are counted. RetrieveDistinctRowValues answers the distinct
// values of a property, in the order first met, over the records whose type
// name (the model's GetTypeFromId) is the table's name. The selection of
// RetrieveSubsetOfObjects is a list of decimal object keys separated by
// white space or commas; it answers, in that order, the identifiers of the model's
// objects of the table's type with those keys (loaded ones through the
// model, stored ones through their records), skipping unknown keys, and
// their count; a text that is not such a list selects nothing and answers -1.

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/ILookupObjectByProperty.h>
#include <DataStorage/PrimaryKeys.h>
#include <DataStorage/QueueItems.h>
#include <DataStorage/Serializer.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <deque>
#include <vector>

namespace DataStorage {

class DataStoragePropertyDatabaseV1;

enum SerializerType : int { MainSerializer = 1 };
enum DatabaseKeyAccessType : int { GetExistingKey = 0, GetOrCreateKey = 1 };

// Hands the records that new keys were made for to the database.
class IKeyManager {
public:
    virtual ~IKeyManager() = default;
    virtual void SubmitPendingRecords() = 0;
};

class IDataStorageManager {
public:
    virtual ~IDataStorageManager() = default;
    // Whether the manager has finished its work of a task type; the document
    // can be saved once task type 1 has finished.
    virtual bool TaskFinished(int taskType) const = 0;
};

class IDataStorageManagerPrivate : public IDataStorageManager {
public:
    enum ProcessorType : int { BasicMoleculePropertiesProcessor = 2 };

    virtual void Initialize() = 0;
    virtual void LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any& value) = 0;
    virtual boost::shared_ptr<AbstractModel::ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring& name) = 0;
    // The serializer that stored objects are read from and written to.
    virtual boost::shared_ptr<ISerializer> GetMainDestinationSerializer() const = 0;
    // The allocator of data-table keys, or empty.
    virtual boost::shared_ptr<PrimaryKeys> GetPrimaryKeys() = 0;
    // Executes a table operation on the model's external tables; its outcome
    // comes back as a notification, not necessarily before this returns.
    virtual void LaunchDataTabulationOperation(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                                               const boost::shared_ptr<AbstractModel::TabularModelOperation>& operation) = 0;
    // Empty when the manager has none.
    virtual boost::shared_ptr<IKeyManager> GetKeyManager() const = 0;
    // True when the processor took the item.
    virtual bool AddQueueItemToProcessor(const QueueItem& item, ProcessorType processor, bool, bool) = 0;
    // The object's database key; 0 when there is none.
    virtual std::uint64_t GetDatabaseKeyFromObjectId(const AbstractModel::ObjectId& id, SerializerType serializer,
                                                     DatabaseKeyAccessType access) = 0;
    virtual bool RetrieveObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                        boost::any& value) = 0;
    virtual int GetPropertyByName(const AbstractModel::ObjectId& id, const std::wstring& name, boost::any& value,
                                  bool) = 0;
    virtual void UpdateObjectProperties(const AbstractModel::ObjectId& id, bool, bool) = 0;
    virtual int RetrieveDistinctRowValues(AbstractModel::ModelId model, const std::wstring& table,
                                          const std::wstring& column, std::deque<boost::any>& values) = 0;
    virtual int RetrieveSubsetOfObjects(AbstractModel::ModelId model, const std::wstring& table,
                                        const std::wstring& selection, std::vector<AbstractModel::ObjectId>& ids) = 0;
};

class DataStorageManager : public IDataStorageManagerPrivate {
public:
    DataStorageManager(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                       const boost::shared_ptr<ISerializer>& serializer);

    void Initialize() override;
    bool TaskFinished(int) const override { return !busy_; }
    void LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any& value) override;
    // Looks the property up among the model's stored objects; values compare
    // as text of the same held type.
    boost::shared_ptr<AbstractModel::ILookupObjectByProperty> InitializeLookupObjectByProperty(const std::wstring& name) override;
    boost::shared_ptr<ISerializer> GetMainDestinationSerializer() const override
    {
        return dropSerializer_ ? nullptr : serializer_;
    }
    boost::shared_ptr<PrimaryKeys> GetPrimaryKeys() override;
    void LaunchDataTabulationOperation(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                                       const boost::shared_ptr<AbstractModel::TabularModelOperation>& operation) override;
    boost::shared_ptr<IKeyManager> GetKeyManager() const override;
    bool AddQueueItemToProcessor(const QueueItem& item, ProcessorType processor, bool, bool) override;
    std::uint64_t GetDatabaseKeyFromObjectId(const AbstractModel::ObjectId& id, SerializerType serializer,
                                             DatabaseKeyAccessType access) override;

    bool RetrieveObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                boost::any& value) override;
    int GetPropertyByName(const AbstractModel::ObjectId& id, const std::wstring& name, boost::any& value,
                          bool) override;
    void UpdateObjectProperties(const AbstractModel::ObjectId&, bool, bool) override { ++updateCalls_; }
    int RetrieveDistinctRowValues(AbstractModel::ModelId model, const std::wstring& table, const std::wstring& column,
                                  std::deque<boost::any>& values) override;
    int RetrieveSubsetOfObjects(AbstractModel::ModelId model, const std::wstring& table, const std::wstring& selection,
                                std::vector<AbstractModel::ObjectId>& ids) override;

    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetModel() const { return model_.lock(); }
    const boost::shared_ptr<ISerializer>& GetSerializer() const { return serializer_; }

    // Test seams.
    struct LoadRequest {
        boost::shared_ptr<AbstractModel::ObjectIdList> ids;
        bool flag;
    };
    void TestSeamSetBusy(bool busy) { busy_ = busy; }
    bool TestSeamInitialized() const { return initialized_; }
    // Whether the model already held this manager when Initialize ran.
    bool TestSeamModelHeldManagerAtInitialize() const { return modelHeldManagerAtInitialize_; }
    const std::vector<LoadRequest>& TestSeamLoadRequests() const { return loadRequests_; }
    void TestSeamHoldDeliveries(bool hold) { holdDeliveries_ = hold; }
    // Delivers the requests held back so far, oldest first.
    void TestSeamReleaseDeliveries();
    // Every table operation launched, in order, held back or not.
    const std::vector<boost::shared_ptr<AbstractModel::TabularModelOperation>>& TestSeamLaunches() const
    {
        return launches_;
    }
    int TestSeamPrimaryKeysCalls() const { return primaryKeysCalls_; }
    void TestSeamHoldOperations(bool hold) { holdOperations_ = hold; }
    // Executes the operations held back so far, oldest first.
    void TestSeamReleaseOperations();
    // Switches that make GetPrimaryKeys or GetMainDestinationSerializer come
    // back empty; the operations still run on the same tables and keys.
    void TestSeamDropPrimaryKeys(bool drop) { dropPrimaryKeys_ = drop; }
    void TestSeamDropSerializer(bool drop) { dropSerializer_ = drop; }
    // The allocator itself, whatever the switch says.
    const PrimaryKeys& TestSeamKeys() const { return *keys_; }
    // Refuses the next count queue items.
    void TestSeamRefuseSubmissions(int count) { refusals_ = count; }
    // Every queue item offered, by its number of entries, and whether it was
    // taken.
    struct Submission {
        std::size_t entries;
        bool accepted;
    };
    const std::vector<Submission>& TestSeamSubmissions() const { return submissions_; }
    void TestSeamRemoveKeyManager() { keyManager_.reset(); }
    int TestSeamUpdateObjectPropertiesCalls() const { return updateCalls_; }

private:
    struct HeldOperation {
        boost::weak_ptr<AbstractModel::IAbstractModel> model;
        boost::shared_ptr<AbstractModel::TabularModelOperation> operation;
    };

    void Deliver(const AbstractModel::ObjectIdList& ids);
    void Execute(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                 const AbstractModel::TabularModelOperation& operation);
    DataStoragePropertyDatabaseV1* Database() const;
    void StoreProperties(const BasicMoleculePropertiesQueueItem& item) const;

    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model_;
    boost::shared_ptr<ISerializer> serializer_;
    bool initialized_ = false;
    bool modelHeldManagerAtInitialize_ = false;
    bool holdDeliveries_ = false;
    bool busy_ = false;
    std::vector<LoadRequest> loadRequests_;
    std::vector<boost::shared_ptr<AbstractModel::ObjectIdList>> heldDeliveries_;
    boost::shared_ptr<PrimaryKeys> keys_;
    boost::shared_ptr<ExternalTableStore> tables_;
    std::vector<boost::shared_ptr<AbstractModel::TabularModelOperation>> launches_;
    std::vector<HeldOperation> heldOperations_;
    int primaryKeysCalls_ = 0;
    bool holdOperations_ = false;
    bool dropPrimaryKeys_ = false;
    bool dropSerializer_ = false;
    boost::shared_ptr<IKeyManager> keyManager_;
    int refusals_ = 0;
    std::vector<Submission> submissions_;
    int updateCalls_ = 0;
};

} // namespace DataStorage
