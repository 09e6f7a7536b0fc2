#pragma once
// The per-model property database and the process-wide registry that finds it
// by model identifier.
//
// Stand-in decisions: a database registers itself under its model identifier
// when constructed and leaves the registry when destroyed; GetInstance never
// creates one. The database holds its model weakly, so a model that is being
// destroyed is never handed out.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectId.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace AbstractModelDatabase {

// What kind of object a database object is.
class ObjectBaseTypeV1 {
public:
    virtual ~ObjectBaseTypeV1() = default;
    // True for that class type or one derived from it.
    virtual bool IsA(std::uint16_t classType) const = 0;
};

// The identifier of an object and the model it belongs to.
class ObjectReferenceBaseV1 {
public:
    virtual ~ObjectReferenceBaseV1() = default;
    virtual AbstractModel::ObjectId GetId() const = 0;
    AbstractModel::ModelId GetModel() const { return GetId().GetModelId(); }
};

// The database part of a loaded object.
class ObjectBaseV1 : public ObjectBaseTypeV1, public ObjectReferenceBaseV1 {
};

class PropertyDatabaseV1;

// The parent and child relation of a model's objects. Child types are bits:
// Loaded children, Offlineable children (loaded or stored) and Other children
// (those that cannot be held offline); a child counts when it has any of the
// bits asked for, so Offlineable | Other (6) takes every child.
// Stand-in decisions: each parent's list of children of the asked types is
// built on first use and kept until the relation changes (the derived table's
// revision moves), so a walk or a loop by position costs linear time; a list
// handed out stays valid while the relation does not change, which a read
// locker on the database ensures. A child index outside the children answers
// NoIndex, a child position outside them the null identifier.
class HierarchicalPropertyTableV1 {
public:
    enum ChildType : std::uint32_t { Loaded = 1, Offlineable = 2, Other = 4 };
    static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;
    using ChildTable = Common::VectorInterface<AbstractModel::ObjectId>;

    explicit HierarchicalPropertyTableV1(PropertyDatabaseV1& database);
    virtual ~HierarchicalPropertyTableV1();
    HierarchicalPropertyTableV1(const HierarchicalPropertyTableV1&) = delete;
    HierarchicalPropertyTableV1& operator=(const HierarchicalPropertyTableV1&) = delete;

    PropertyDatabaseV1& GetDatabase() const { return database_; }

    // The parent of an object; the null identifier above the top and for an
    // unknown object.
    virtual AbstractModel::ObjectId GetParent(const AbstractModel::ObjectId& id) const = 0;
    // Appends at most count children from index start on.
    void GetChildren(const AbstractModel::ObjectId& parent, Common::VectorInterface<AbstractModel::ObjectId>& children,
                     std::uint32_t start, std::uint32_t count, std::uint32_t childTypes) const;
    std::uint32_t GetChildCount(const AbstractModel::ObjectId& parent, std::uint32_t childTypes) const;
    AbstractModel::ObjectId GetChild(const AbstractModel::ObjectId& parent, std::uint32_t index,
                                     std::uint32_t childTypes) const;
    // The position of an object among its parent's children of the types.
    std::uint32_t GetChildIndex(const AbstractModel::ObjectId& child, std::uint32_t childTypes) const;
    // The parent's own list of its children of the types, or null for an
    // unknown parent.
    const ChildTable* GetConstChildTable(const AbstractModel::ObjectId& parent, std::uint32_t childTypes) const;

protected:
    struct Child {
        AbstractModel::ObjectId id;
        bool loaded;
    };
    // Every child of a parent in order, or nothing for an unknown parent.
    virtual std::optional<std::vector<Child>> ListChildren(const AbstractModel::ObjectId& parent) const = 0;
    // A number that changes whenever the relation changes.
    virtual std::uint64_t GetRevision() const = 0;

private:
    struct ChildList;
    // An object with the child types asked about.
    struct TypedId {
        AbstractModel::ObjectId id;
        std::uint32_t childTypes;
        bool operator==(const TypedId& other) const { return id == other.id && childTypes == other.childTypes; }
    };
    struct TypedIdHash {
        std::size_t operator()(const TypedId& key) const noexcept
        {
            return std::hash<AbstractModel::ObjectId>()(key.id) * 31 + key.childTypes;
        }
    };

    // The kept list of a parent, built when missing; null for an unknown parent.
    const ChildList* FindList(const AbstractModel::ObjectId& parent, std::uint32_t childTypes) const;
    // Forgets the kept lists once the relation has changed; under the mutex.
    void DropListsIfStale() const;

    PropertyDatabaseV1& database_;
    mutable std::mutex listsMutex_;
    mutable std::uint64_t listsRevision_ = 0;
    // The lists by parent and child types, and the positions of the children
    // in the lists that a GetChildIndex asked about, by child and child types.
    mutable std::unordered_map<TypedId, std::unique_ptr<ChildList>, TypedIdHash> lists_;
    mutable std::unordered_map<TypedId, std::uint32_t, TypedIdHash> positions_;
};

// A true or false value per object, read and written through functions from
// and to wherever the model keeps it; the selection and the visibility lock
// of a model's objects are such tables.
// Stand-in decisions: a table made without a writer ignores Set; the notify
// flag of Set asks that views be told, and the stand-in has none.
class BooleanIndirectPropertyTableV1 {
public:
    using Reader = std::function<bool(const AbstractModel::ObjectId&)>;
    using Writer = std::function<void(const AbstractModel::ObjectId&, bool)>;
    explicit BooleanIndirectPropertyTableV1(Reader reader, Writer writer = {})
        : reader_(std::move(reader)), writer_(std::move(writer)) {}

    bool GetValue(const AbstractModel::ObjectId& id) const { return reader_(id); }
    void Set(const AbstractModel::ObjectId& id, bool value, bool /*notify*/)
    {
        if (writer_)
            writer_(id, value);
    }

private:
    Reader reader_;
    Writer writer_;
};

// The names of a model's dynamic properties and their numeric identifiers.
// Stand-in decision: identifiers start at 1 in order of registration; 0
// answers an unknown name that is not to be registered.
class DynamicPropertiesPropertyTableV1 {
public:
    std::uint32_t GetPropertyNameId(const std::wstring& name, bool registerUnknown);
    // The names of all identifiers, in order; false, with names cleared, when
    // one is unknown.
    bool GetPropertyNames(const std::vector<unsigned int>& ids, std::vector<std::wstring>& names) const;

private:
    std::map<std::wstring, std::uint32_t> ids_;
    std::vector<std::wstring> names_;
};

// A table of one 32-bit value per object, keyed by the object's unique key.
// Stand-in decision: the default value is 0; setting an object to the default
// removes its entry. Every change with notification counts one notice.
class Int32PropertyTableV1 {
public:
    void SetValue(const AbstractModel::ObjectId& id, std::int32_t value, bool notify);
    std::int32_t GetValue(const AbstractModel::ObjectId& id) const;
    bool HasEntry(const AbstractModel::ObjectId& id) const { return values_.count(id.key) != 0; }
    int GetChangeNotices() const { return changeNotices_; }
    // Whether the database's write lock was held during the last change.
    bool WasWrittenUnderLock() const { return writtenUnderLock_; }

private:
    friend class PropertyDatabaseV1;
    PropertyDatabaseV1* database_ = nullptr;
    std::map<std::uint32_t, std::int32_t> values_;
    int changeNotices_ = 0;
    bool writtenUnderLock_ = false;
};

class PropertyDatabaseV1 {
public:
    explicit PropertyDatabaseV1(AbstractModel::ModelId model);
    virtual ~PropertyDatabaseV1();
    PropertyDatabaseV1(const PropertyDatabaseV1&) = delete;
    PropertyDatabaseV1& operator=(const PropertyDatabaseV1&) = delete;

    // The database of a model, or null; create is accepted and ignored.
    static PropertyDatabaseV1* GetInstance(AbstractModel::ModelId model, bool create);

    AbstractModel::ModelId GetModelId() const { return model_; }
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModel() const { return abstractModel_.lock(); }
    void SetAbstractModel(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model) { abstractModel_ = model; }

    // The loaded object of an identifier, or null when it is offline or absent;
    // online is set to whether it was found.
    virtual ObjectBaseV1* GetOnlineObject(const AbstractModel::ObjectId& id, bool* online) const;
    // The framework object of an identifier, or empty.
    virtual boost::shared_ptr<AbstractModel::IObject> GetObject(const AbstractModel::ObjectId& id);
    // Creates a new stored object of a class and answers its identifier.
    virtual AbstractModel::ObjectId CreateObjectAsDefaultNew(const ObjectBaseV1* templateObject,
                                                             std::uint16_t classType, bool offlineable);

    // The hierarchy, the selection and the visibility lock of the model's
    // objects; a plain database has none of them.
    virtual HierarchicalPropertyTableV1* GetHierarchyTable() { return nullptr; }
    // Stand-in decision: the generic hierarchy and table 1 are the hierarchy
    // above; no other table is numbered.
    HierarchicalPropertyTableV1* GetGenericHierarchyTable() { return GetHierarchyTable(); }
    HierarchicalPropertyTableV1* GetTable(std::uint32_t index) { return index == 1 ? GetHierarchyTable() : nullptr; }
    virtual BooleanIndirectPropertyTableV1* GetSelectionTable() { return nullptr; }
    virtual BooleanIndirectPropertyTableV1* GetVisibilityLockTable() { return nullptr; }

    Int32PropertyTableV1& GetObjectStateTable() { return objectStateTable_; }
    DynamicPropertiesPropertyTableV1& GetDynamicPropertiesTable() { return dynamicProperties_; }

    // The reader and writer lock: one re-entrant exclusive lock serves both,
    // so a thread holding it may lock again for reading or writing.
    void LockForRead() { lock_.lock(); ++lockDepth_; }
    void LockForWrite() { lock_.lock(); ++lockDepth_; }
    void Unlock() { --lockDepth_; lock_.unlock(); }
    bool IsLocked() const { return lockDepth_ > 0; }

private:
    AbstractModel::ModelId model_;
    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> abstractModel_;
    Int32PropertyTableV1 objectStateTable_;
    DynamicPropertiesPropertyTableV1 dynamicProperties_;
    std::recursive_mutex lock_;
    int lockDepth_ = 0;
};

// Holds a database, or the database of a table, locked while it lives: lock
// type 0 for reading, 1 for writing.
class DatabaseLocker {
public:
    DatabaseLocker(PropertyDatabaseV1& database, int lockType) : database_(database)
    {
        lockType == 1 ? database_.LockForWrite() : database_.LockForRead();
    }
    DatabaseLocker(const HierarchicalPropertyTableV1& table, int lockType) : DatabaseLocker(table.GetDatabase(), lockType) {}
    ~DatabaseLocker() { database_.Unlock(); }
    DatabaseLocker(const DatabaseLocker&) = delete;
    DatabaseLocker& operator=(const DatabaseLocker&) = delete;

private:
    PropertyDatabaseV1& database_;
};

} // namespace AbstractModelDatabase
