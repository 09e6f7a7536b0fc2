#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/ProxyObject.h>

#include <Common/Exception.h>

namespace DataStorage {

DataStoragePropertyDatabaseV1* ProxyObject::Database() const
{
    // Gives null both when the model has no database and when its database is of another class, so
    // callers need a single check.
    return dynamic_cast<DataStoragePropertyDatabaseV1*>(
        AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false));
}

StoredObject* ProxyObject::FindStoredObject() const
{
    auto* database = Database();
    return database ? database->FindStored(id_) : nullptr;
}

boost::shared_ptr<AbstractModel::IAbstractModel> ProxyObject::GetModel(bool required) const
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false);
    boost::shared_ptr<AbstractModel::IAbstractModel> model;
    if (database)
        model = database->GetAbstractModel();
    // A missing database and a database without a model count alike: an exception if the caller
    // requires the model, null if not.
    if (!model && required)
        throw Common::Exception(0x1100001, 0);
    return model;
}

bool ProxyObject::HasChildren() const
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false);
    auto* hierarchy = database ? database->GetHierarchyTable() : nullptr;
    // Both kinds of children are counted together; without a database or hierarchy table the
    // object counts as childless.
    return hierarchy
        && hierarchy->GetChildCount(id_, AbstractModelDatabase::HierarchicalPropertyTableV1::Offlineable
                                             | AbstractModelDatabase::HierarchicalPropertyTableV1::Other) > 0;
}

std::wstring ProxyObject::GetName() const
{
    auto* stored = FindStoredObject();
    return stored ? stored->name : std::wstring();
}

int ProxyObject::SetName(const std::wstring& name)
{
    // A name needs an existing record, as none is made here even for a loaded object.
    auto* stored = FindStoredObject();
    if (!stored)
        return 0;
    stored->name = name;
    return 1;
}

// Takes a pointer to member so that the four queries below share one lookup. Without a record the
// answer is false, so such an object counts as neither visible nor selectable.
bool ProxyObject::StoredFlag(bool StoredObject::*flag) const
{
    auto* stored = FindStoredObject();
    return stored && stored->*flag;
}

bool ProxyObject::IsSelected() const { return StoredFlag(&StoredObject::selected); }
bool ProxyObject::IsSelectable() const { return StoredFlag(&StoredObject::selectable); }
bool ProxyObject::IsVisible() const { return StoredFlag(&StoredObject::visible); }
bool ProxyObject::IsVisibilityLocked() const { return StoredFlag(&StoredObject::visibilityLocked); }

AbstractModel::QueryStatus ProxyObject::GetProperty(const std::wstring& name, boost::any& value) const
{
    auto* database = Database();
    if (auto* stored = database ? database->FindStored(id_) : nullptr) {
        const auto property = stored->properties.find(name);
        if (property != stored->properties.end()) {
            value = property->second;
            return AbstractModel::QueryFound;
        }
    }
    return database && database->GetLoadedObjectProperty(id_, name, value) ? AbstractModel::QueryFound
                                                                           : AbstractModel::QueryNotFound;
}

int ProxyObject::SetProperty(const std::wstring& name, const boost::any& value)
{
    return SetPropertyWithFlags(name, value, 0, false);
}

int ProxyObject::SetProperty(const std::wstring& name, const boost::any& value, bool notify)
{
    return SetPropertyWithFlags(name, value, 0, notify);
}

AbstractModel::AssignmentStatus ProxyObject::SetPropertyWithFlags(const std::wstring& name, const boost::any& value,
                                                                  AbstractModel::PropertyFlags flags, bool)
{
    auto* database = Database();
    if (!database)
        return AbstractModel::AssignmentFailed;
    const bool loaded = database->GetOnlineObject(id_, nullptr) != nullptr;
    // A loaded object may have no record yet, so Record makes one that does not claim to hold the
    // object. An object that is not loaded must already have its record, or the assignment fails.
    auto* stored = loaded ? &database->Record(id_) : database->FindStored(id_);
    if (!stored)
        return AbstractModel::AssignmentFailed;
    stored->properties[name] = value;
    // The flags are replaced, not merged: a later plain SetProperty on the same name sets them
    // back to 0.
    stored->propertyFlags[name] = flags;
    // A loaded object has its own state besides the record, so the value is passed on to it as
    // well.
    if (loaded)
        database->SetLoadedObjectProperty(id_, name, value);
    return AbstractModel::AssignmentDone;
}

int ProxyObject::RemoveProperty(const std::wstring& name)
{
    auto* database = Database();
    if (!database)
        return 0;
    auto* stored = database->FindStored(id_);
    const bool fromRecord = stored && stored->properties.erase(name) != 0;
    if (fromRecord)
        stored->propertyFlags.erase(name);
    // A loaded object would answer, and store, its own property of the name.
    const bool fromObject = database->RemoveLoadedObjectProperty(id_, name);
    return fromRecord || fromObject ? 1 : 0;
}

void ProxyObject::GetPropertiesToStore(PropertyList& properties) const
{
    GetPropertiesWithMatchingFlags(AbstractModel::PropertyFlagsMatcher(0, 0), properties);
}

void ProxyObject::GetPropertiesWithMatchingFlags(const AbstractModel::PropertyFlagsMatcher& matcher,
                                                 PropertyList& properties) const
{
    auto* database = Database();
    if (!database)
        return;
    // The record's properties and, as GetProperty answers them, the loaded
    // object's own that the record lacks; each name once, the record's first.
    std::map<std::wstring, std::pair<const boost::any*, unsigned int>> listed;
    if (auto* stored = database->FindStored(id_))
        for (const auto& [name, value] : stored->properties) {
            const auto flags = stored->propertyFlags.find(name);
            listed.emplace(name, std::make_pair(&value, flags == stored->propertyFlags.end() ? 0 : flags->second));
        }
    const auto loaded = database->GetLoadedObjectProperties(id_);
    for (const auto& property : loaded)
        listed.emplace(property.name, std::make_pair(&property.value, property.flags));
    for (const auto& [name, entry] : listed)
        if (matcher.Matches(entry.second))
            properties.emplace_back(name, boost::shared_ptr<boost::any>(new boost::any(*entry.first)));
}

} // namespace DataStorage
