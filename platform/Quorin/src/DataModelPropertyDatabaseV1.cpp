#include <Quorin/ChemDoc.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

#include <Common/StringLoader.h>

#include <Common/Strings.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace Quorin {
namespace {

// One value for the whole process, not one per database; atomic, so that setting and reading it
// from different threads needs no lock. It stays null until a creator is set.
std::atomic<DataModelPropertyDatabaseV1::Creator> registeredCreator{nullptr};

// The document's tree with its stored objects below the tree root.
class DocumentHierarchyTable : public AbstractModelDatabase::HierarchicalPropertyTableV1 {
public:
    DocumentHierarchyTable(DataModelPropertyDatabaseV1& database, ChemDoc& document)
        : HierarchicalPropertyTableV1(database), database_(database), document_(document) {}

    // The tree root and an unknown identifier both give the empty identifier. An object that is
    // held but not loaded is reported directly below the root, whatever parent its record names,
    // in line with ListChildren.
    AbstractModel::ObjectId GetParent(const AbstractModel::ObjectId& id) const override
    {
        if (auto* object = Online(id))
            return object->GetParent() ? document_.GetObjectId(*object->GetParent()) : AbstractModel::ObjectId();
        return database_.FindHeld(id) ? document_.GetTreeRootId() : AbstractModel::ObjectId();
    }

protected:
    // The child lists draw on both the tree and the records, so a change on one side alone has to
    // change the sum.
    std::uint64_t GetRevision() const override
    {
        return document_.GetTreeRoot()->GetRevision() + database_.GetStoredRevision();
    }

    // An empty list means a known object without children, while nullopt means that the identifier
    // is unknown.
    std::optional<std::vector<Child>> ListChildren(const AbstractModel::ObjectId& parent) const override
    {
        auto* node = dynamic_cast<TreeNode*>(Online(parent));
        if (!node)
            return database_.FindHeld(parent) ? std::make_optional(std::vector<Child>()) : std::nullopt;
        std::vector<Child> children;
        for (const auto& child : node->GetChildren())
            children.push_back({document_.GetObjectId(*child), true});
        // A record can remain in the store while its object is loaded; without the Online test
        // such an object could be listed twice. The flag is true for children from the tree and
        // false for stored ones.
        if (node == document_.GetTreeRoot())
            for (const auto& stored : database_.GetStoredObjects())
                if (stored.second.holdsObject && !Online(stored.first))
                    children.push_back({stored.first, false});
        return children;
    }

private:
    Object* Online(const AbstractModel::ObjectId& id) const
    {
        return static_cast<Object*>(database_.GetOnlineObject(id, nullptr));
    }

    DataModelPropertyDatabaseV1& database_;
    ChemDoc& document_;
};

// The record flags of a user property, from its own flags.
unsigned int RecordFlags(const DataStorage& storage)
{
    return (storage.IsReadable() ? 4u : 0u) | (storage.IsWritable() ? 2u : 0u) | (storage.IsHidden() ? 0x10u : 0u);
}

// Collects an object's user properties with their record flags.
class LoadedProperties : public PropertyEnumerator {
public:
    void EnumerateProperty(const CStringA& name, const DataStorage& storage) override
    {
        properties.push_back({Common::ToWString(std::string(name.GetString(), std::size_t(name.GetLength()))),
                              storage.GetValue(), RecordFlags(storage)});
    }

    std::vector<::DataStorage::DataStoragePropertyDatabaseV1::LoadedProperty> properties;
};

} // namespace

DataModelPropertyDatabaseV1::DataModelPropertyDatabaseV1(AbstractModel::ModelId model, ChemDoc& document)
    : DataStoragePropertyDatabaseV1(model), document_(document),
      hierarchy_(std::make_unique<DocumentHierarchyTable>(*this, document)),
      selection_([this](const AbstractModel::ObjectId& id) {
          return ReadFlag(id, [](const TreeNode& node) { return node.IsSelected(); }, &::DataStorage::StoredObject::selected);
      }),
      visibilityLock_(
          [this](const AbstractModel::ObjectId& id) {
              return ReadFlag(id, [](const TreeNode& node) { return node.IsVisibilityLocked() != 0; },
                              &::DataStorage::StoredObject::visibilityLocked);
          },
          [this](const AbstractModel::ObjectId& id, bool locked) { SetVisibilityLock(id, locked); }) {}

DataModelPropertyDatabaseV1::~DataModelPropertyDatabaseV1() = default;

bool DataModelPropertyDatabaseV1::ReadFlag(const AbstractModel::ObjectId& id, bool (*loaded)(const TreeNode&),
                                           bool ::DataStorage::StoredObject::*stored) const
{
    if (auto* node = dynamic_cast<TreeNode*>(GetOnlineObject(id, nullptr)))
        return loaded(*node);
    const auto* record = FindHeld(id);
    return record && record->*stored;
}

void DataModelPropertyDatabaseV1::SetVisibilityLock(const AbstractModel::ObjectId& id, bool locked)
{
    if (auto* node = dynamic_cast<TreeNode*>(GetOnlineObject(id, nullptr)))
        node->SetVisibilityLocked(locked);
    else if (FindHeld(id))
        FindStored(id)->visibilityLocked = locked;
}

bool DataModelPropertyDatabaseV1::SetLoadedObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                                          const boost::any& value)
{
    auto* object = static_cast<Object*>(GetOnlineObject(id, nullptr));
    if (!object || object->IsIntrinsicPropertyName(name))
        return false;
    object->SetUserPropertyValue(Common::ToSString(name), value);
    return true;
}

bool DataModelPropertyDatabaseV1::RemoveLoadedObjectProperty(const AbstractModel::ObjectId& id,
                                                             const std::wstring& name)
{
    auto* object = static_cast<Object*>(GetOnlineObject(id, nullptr));
    return object && object->RemoveUserProperty(Common::ToSString(name));
}

bool DataModelPropertyDatabaseV1::GetLoadedObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                                          boost::any& value) const
{
    const auto* object = static_cast<const Object*>(GetOnlineObject(id, nullptr));
    if (!object)
        return false;
    // The label is answered under the text of this string resource; other names are looked up
    // among the user properties only.
    if (name == Common::StringLoader::Instance().GetString(0x110000A)) {
        value = Common::ToWString(object->GetLabel());
        return true;
    }
    return object->GetUserPropertyValue(Common::ToSString(name), value);
}

std::vector<DataModelPropertyDatabaseV1::LoadedProperty>
DataModelPropertyDatabaseV1::GetLoadedObjectProperties(const AbstractModel::ObjectId& id) const
{
    const auto* object = static_cast<const Object*>(GetOnlineObject(id, nullptr));
    if (!object)
        return {};
    LoadedProperties collected;
    object->EnumerateUserProperties(collected);
    return std::move(collected.properties);
}

bool DataModelPropertyDatabaseV1::FindLoadedObjectId(std::uint32_t key, AbstractModel::ObjectId& id) const
{
    const auto* object = Object::GetObjectA(key);
    // The lookup by key is not tied to a model, so an object of another model is turned away here,
    // and id is left untouched.
    if (!object || object->GetId().GetModelId() != GetModelId())
        return false;
    id = object->GetId();
    return true;
}

void DataModelPropertyDatabaseV1::SetAbstractModelCreator(Creator creator) { registeredCreator = creator; }

DataModelPropertyDatabaseV1::Creator DataModelPropertyDatabaseV1::GetAbstractModelCreator()
{
    return registeredCreator;
}

// Also gives null when the model's database exists but is of another type.
DataModelPropertyDatabaseV1* DataModelPropertyDatabaseV1::GetInstance(AbstractModel::ModelId model, bool create)
{
    return dynamic_cast<DataModelPropertyDatabaseV1*>(PropertyDatabaseV1::GetInstance(model, create));
}

AbstractModelDatabase::ObjectBaseV1* DataModelPropertyDatabaseV1::GetOnlineObject(const AbstractModel::ObjectId& id,
                                                                                  bool* online) const
{
    Object* object = id.model == GetModelId() ? Object::GetObjectA(id.key) : nullptr;
    // A matching key is not enough: if key 7 belongs to a molecule, an identifier with key 7 and
    // the class of a protein finds nothing, nor does an object outside this document's tree.
    if (object && (object->GetClassType() != id.classType || !document_.Contains(*object)))
        object = nullptr;
    if (online)
        *online = object != nullptr;
    return object;
}

} // namespace Quorin

namespace Quorin {

AbstractModel::ObjectId DataModelPropertyDatabaseV1::CreateObjectAsDefaultNew(
    const AbstractModelDatabase::ObjectBaseV1*, std::uint16_t classType, bool offlineable)
{
    const AbstractModel::ObjectId id{GetModelId(), classType, Base::AllocateOID(offlineable)};
    // The record must exist before the identifier is returned, as StoreMolecule dereferences the
    // result of FindStored straight afterwards.
    Store(id);
    return id;
}

} // namespace Quorin
