/*
 * Keeps a process-wide map from model identifiers to databases, which the constructor and
 * destructor maintain, and implements the tables that belong to a database. The hierarchy's child
 * queries rest on FindList, which asks the derived table for a parent's children, filters them by
 * type bits and keeps the result; GetChildIndex adds a map from child to position. Both maps share
 * one mutex and one revision number and are dropped together. The state table stores only nonzero
 * values, and the name table pairs a map with a vector to convert both ways.
 */
#include <AbstractModelDatabase/PropertyDatabaseV1.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace AbstractModelDatabase {
namespace {

// The mutex guards the map. The pointers do not own their databases.
struct DatabaseRegistry {
    std::mutex mutex;
    std::map<AbstractModel::ModelId, PropertyDatabaseV1*> databases;
};

DatabaseRegistry& Registry()
{
    static auto* registry = new DatabaseRegistry; // outlives every module's statics
    return *registry;
}

} // namespace

void Int32PropertyTableV1::SetValue(const AbstractModel::ObjectId& id, std::int32_t value, bool notify)
{
    writtenUnderLock_ = database_ != nullptr && database_->IsLocked();
    const auto entry = values_.find(id.key);
    // A missing entry counts as 0: setting 0 on an absent object is no change, while setting 0
    // over a stored 5 erases the entry and counts as one.
    const bool changed = entry == values_.end() ? value != 0 : entry->second != value;
    if (value == 0) {
        if (entry != values_.end())
            values_.erase(entry);
    } else {
        values_[id.key] = value;
    }
    if (changed && notify)
        ++changeNotices_;
}

std::int32_t Int32PropertyTableV1::GetValue(const AbstractModel::ObjectId& id) const
{
    const auto entry = values_.find(id.key);
    return entry == values_.end() ? 0 : entry->second;
}

// One parent's children of some types; placed once their positions are in
// the table's position map.
struct HierarchicalPropertyTableV1::ChildList {
    Common::StdVector<AbstractModel::ObjectId> children;
    // Mutable because FindList hands out const lists, which GetChildIndex still has to mark.
    mutable bool placed = false;
};

HierarchicalPropertyTableV1::HierarchicalPropertyTableV1(PropertyDatabaseV1& database) : database_(database) {}

HierarchicalPropertyTableV1::~HierarchicalPropertyTableV1() = default;

void HierarchicalPropertyTableV1::DropListsIfStale() const
{
    if (listsRevision_ == GetRevision())
        return;
    // Both maps must go together: the placed mark lives in the list, so positions cleared alone
    // would not be filled in again, and positions kept alone would describe the old relation.
    // Lists handed out earlier end here.
    lists_.clear();
    positions_.clear();
    listsRevision_ = GetRevision();
}

const HierarchicalPropertyTableV1::ChildList*
HierarchicalPropertyTableV1::FindList(const AbstractModel::ObjectId& parent, std::uint32_t childTypes) const
{
    // Every childless parent is kept without a list of its own and shares this
    // one, which nothing changes.
    static const ChildList noChildren;
    // Held through GetRevision and ListChildren as well. The mutex is not recursive, so an
    // override of either must not call back into this table's child queries.
    std::lock_guard<std::mutex> guard(listsMutex_);
    DropListsIfStale();
    const TypedId key{parent, childTypes};
    if (const auto kept = lists_.find(key); kept != lists_.end())
        return kept->second ? kept->second.get() : &noChildren;
    const auto children = ListChildren(parent);
    // Nothing is kept for an unknown parent, so the next query asks the derived table again.
    if (!children)
        return nullptr;
    std::unique_ptr<ChildList> list;
    if (!children->empty()) {
        list = std::make_unique<ChildList>();
        for (const auto& child : *children) {
            const std::uint32_t loaded = child.loaded ? Loaded : 0u;
            // A loaded offline-able child gets 1 | 2 = 3, a stored one 2, and a loaded child that
            // cannot be offline 1 | 4 = 5. Asking for Loaded (1) thus takes the first and the
            // third.
            const std::uint32_t types = loaded | (child.id.IsOfflineable() ? Offlineable : Other);
            if (types & childTypes)
                list->children.Items().push_back(child.id);
        }
    }
    // The list lives on the heap behind its unique_ptr, so pointers to it survive later insertions
    // into the map.
    const auto& kept = lists_.emplace(key, std::move(list)).first->second;
    return kept ? kept.get() : &noChildren;
}

void HierarchicalPropertyTableV1::GetChildren(const AbstractModel::ObjectId& parent,
                                              Common::VectorInterface<AbstractModel::ObjectId>& children,
                                              std::uint32_t start, std::uint32_t count, std::uint32_t childTypes) const
{
    const auto* list = FindList(parent, childTypes);
    if (!list || start >= list->children.GetSize())
        return;
    const auto& items = list->children.Items();
    const auto first = items.begin() + start;
    // Cuts the range at the end of the list: with 5 children, start 3 and count 10, two are
    // appended. The check of start above keeps the remaining length positive.
    const auto end = first + std::min<std::size_t>(count, items.end() - first);
    children.AppendVector(std::vector<AbstractModel::ObjectId>(first, end));
}

std::uint32_t HierarchicalPropertyTableV1::GetChildCount(const AbstractModel::ObjectId& parent,
                                                         std::uint32_t childTypes) const
{
    const auto* list = FindList(parent, childTypes);
    return list ? list->children.GetSize() : 0;
}

AbstractModel::ObjectId HierarchicalPropertyTableV1::GetChild(const AbstractModel::ObjectId& parent, std::uint32_t index,
                                                              std::uint32_t childTypes) const
{
    const auto* list = FindList(parent, childTypes);
    return list && index < list->children.GetSize() ? list->children.GetAt(index) : AbstractModel::ObjectId();
}

std::uint32_t HierarchicalPropertyTableV1::GetChildIndex(const AbstractModel::ObjectId& child,
                                                         std::uint32_t childTypes) const
{
    const TypedId key{child, childTypes};
    {
        // Released at the end of this block, because FindList below locks the same mutex and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> guard(listsMutex_);
        DropListsIfStale();
        if (const auto placed = positions_.find(key); placed != positions_.end())
            return placed->second;
    }
    const auto* list = FindList(GetParent(child), childTypes);
    if (!list)
        return NoIndex;
    std::lock_guard<std::mutex> guard(listsMutex_);
    // The first question about a parent's list records the positions of all its siblings, so later
    // ones are answered by the lookup at the top. A loop asking for every sibling's index
    // therefore stays linear.
    if (!list->placed) {
        const auto& siblings = list->children.Items();
        positions_.reserve(positions_.size() + siblings.size());
        for (std::uint32_t i = 0; i < siblings.size(); ++i)
            positions_.emplace(TypedId{siblings[i], childTypes}, i);
        list->placed = true;
    }
    // Still missing when the child does not have the types asked for, for instance a stored child
    // looked up among the Loaded ones.
    const auto placed = positions_.find(key);
    return placed == positions_.end() ? NoIndex : placed->second;
}

const HierarchicalPropertyTableV1::ChildTable*
HierarchicalPropertyTableV1::GetConstChildTable(const AbstractModel::ObjectId& parent, std::uint32_t childTypes) const
{
    const auto* list = FindList(parent, childTypes);
    return list ? &list->children : nullptr;
}

std::uint32_t DynamicPropertiesPropertyTableV1::GetPropertyNameId(const std::wstring& name, bool registerUnknown)
{
    auto known = ids_.find(name);
    if (known != ids_.end())
        return known->second;
    if (!registerUnknown)
        return 0;
    names_.push_back(name);
    // The size is taken after the push, so the first name gets 1 and names_[id - 1] leads back to
    // it.
    return ids_[name] = std::uint32_t(names_.size());
}

bool DynamicPropertiesPropertyTableV1::GetPropertyNames(const std::vector<unsigned int>& ids,
                                                        std::vector<std::wstring>& names) const
{
    names.clear();
    for (auto id : ids) {
        // With two names registered, 1 and 2 pass while 0 and 3 fail. Names already collected are
        // dropped, so the caller does not get a partial list.
        if (id == 0 || id > names_.size()) {
            names.clear();
            return false;
        }
        names.push_back(names_[id - 1]);
    }
    return true;
}

PropertyDatabaseV1::PropertyDatabaseV1(AbstractModel::ModelId model) : model_(model)
{
    // Lets SetValue ask whether the database is locked. The pointer stays right because a database
    // cannot be copied.
    objectStateTable_.database_ = this;
    std::lock_guard<std::mutex> guard(Registry().mutex);
    // A second database for the same model replaces the first in the registry.
    Registry().databases[model] = this;
}

PropertyDatabaseV1::~PropertyDatabaseV1()
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto it = Registry().databases.find(model_);
    // Only the database's own entry is removed. When a newer one has taken over the identifier,
    // destroying the older must leave that entry in place.
    if (it != Registry().databases.end() && it->second == this)
        Registry().databases.erase(it);
}

PropertyDatabaseV1* PropertyDatabaseV1::GetInstance(AbstractModel::ModelId model, bool)
{
    // Covers the lookup only; the caller must see to it that the database outlives its use of the
    // returned pointer.
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto it = Registry().databases.find(model);
    return it == Registry().databases.end() ? nullptr : it->second;
}

ObjectBaseV1* PropertyDatabaseV1::GetOnlineObject(const AbstractModel::ObjectId&, bool* online) const
{
    if (online)
        *online = false;
    // The base class holds no objects, so each identifier counts as offline until a derived
    // database overrides this.
    return nullptr;
}

boost::shared_ptr<AbstractModel::IObject> PropertyDatabaseV1::GetObject(const AbstractModel::ObjectId&)
{
    return {};
}

AbstractModel::ObjectId PropertyDatabaseV1::CreateObjectAsDefaultNew(const ObjectBaseV1*, std::uint16_t, bool)
{
    return {};
}

} // namespace AbstractModelDatabase
