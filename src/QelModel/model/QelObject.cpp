/*
 * Answers questions about one object identifier, whether or not the object is loaded. State
 * queries ask the loaded object when there is one and the proxy otherwise; child lists and parents
 * come from the hierarchy table. Loaded objects and proxies are looked up again on each call, so
 * answers follow loading and unloading. The class works from the identifier, a weak model
 * reference and a raw database pointer, which Database() checks before handing it out; once the
 * database is gone, the lookups behind the queries come back null.
 */
#include <QelModel/QelObject.h>

#include "ModelLookups.h"

#include <AbstractModel/PropertyFlagsMatcher.h>
#include <Common/Strings.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/Utilities.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Object.h>

#include <functional>

namespace QelModel {
namespace {

using Hierarchy = AbstractModelDatabase::HierarchicalPropertyTableV1;

// The framework's name property of stored objects.
constexpr std::uint32_t NameProperty = 0x1110000;
// The flags that SetProperties writes, and the flags that GetProperties of an
// object that is not offline-able requires and excludes.
constexpr AbstractModel::PropertyFlags FacadePropertyFlags = 6;
// SetProperties asks that each change be announced.
constexpr bool FacadeNotifies = true;
const AbstractModel::PropertyFlagsMatcher FacadeProperties(6, 0x31);

// GetChildCount, GetChildId, GetChildIndex and GetChildren share this choice, so an index fits a
// count only when both were asked with the same all.
std::uint32_t ChildTypes(bool all)
{
    return all ? Hierarchy::Offlineable | Hierarchy::Other : Hierarchy::Loaded;
}

Quorin::DataModelPropertyDatabaseV1* DatabaseOf(const AbstractModel::ObjectId& id)
{
    return id.IsNull() ? nullptr : Quorin::DataModelPropertyDatabaseV1::GetInstance(id.GetModelId(), true);
}

Quorin::Object* OnlineObject(const Quorin::DataModelPropertyDatabaseV1* database, const AbstractModel::ObjectId& id)
{
    return database ? dynamic_cast<Quorin::Object*>(database->GetOnlineObject(id, nullptr)) : nullptr;
}

} // namespace

QelObject::QelObject(const AbstractModel::ObjectId& id)
    : QelObject(id, id.IsNull() ? nullptr : Quorin::GetAbstractModel(id)) {}

QelObject::QelObject(const AbstractModel::ObjectId& id, const boost::shared_ptr<AbstractModel::IAbstractModel>& model)
    : model_(model), database_(DatabaseOf(id)), id_(id) {}

QelObject::QelObject(const boost::shared_ptr<AbstractModel::IObject>& object,
                     const boost::shared_ptr<AbstractModel::IAbstractModel>& model)
    : QelObject(object ? object->GetId() : AbstractModel::ObjectId(), model) {}

QelObject::QelObject(const Quorin::Object* object, const boost::shared_ptr<AbstractModel::IAbstractModel>& model)
    : QelObject(object ? object->GetId() : AbstractModel::ObjectId(), model) {}

// The pointer was fetched at construction and may be outdated, so other methods ask here and do
// not use database_ directly.
Quorin::DataModelPropertyDatabaseV1* QelObject::Database() const
{
    // The database goes with its document; model identifiers are not reused,
    // so a database still registered under the identifier's model is ours.
    const bool alive = database_ && AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false)
                                        == static_cast<AbstractModelDatabase::PropertyDatabaseV1*>(database_);
    return alive ? database_ : nullptr;
}

Hierarchy* QelObject::Hierarchy() const
{
    auto* database = Database();
    return database ? database->GetHierarchyTable() : nullptr;
}

// Adds the condition that the model is alive. An instance built with a null model therefore gets a
// child count of 0, though GetParentId and the child scans, which use Hierarchy(), can still
// answer.
Hierarchy* QelObject::LiveHierarchy() const
{
    return model_.expired() ? nullptr : Hierarchy();
}

boost::shared_ptr<DataStorage::IProxyObject> QelObject::Proxy() const
{
    auto* database = Database();
    return database ? database->GetProxyObject(id_, true) : nullptr;
}

// A loaded object settles the answer: if it is not a TreeNode the result is false and the proxy is
// not asked. std::invoke lets callers pass a member function pointer or a lambda.
template <class NodeQuery, class ProxyQuery>
bool QelObject::Answer(NodeQuery nodeQuery, ProxyQuery proxyQuery) const
{
    if (auto* object = GetQelObject()) {
        auto* node = dynamic_cast<const Quorin::TreeNode*>(object);
        return node && std::invoke(nodeQuery, *node);
    }
    auto proxy = Proxy();
    return proxy && std::invoke(proxyQuery, *proxy);
}

template <class Match>
bool QelObject::ScanOfflineableChildren(Match match) const
{
    auto* hierarchy = Hierarchy();
    if (!hierarchy)
        return false;
    // Held until the method returns, on the early exits too, so the table is fetched and read
    // under one lock and match runs inside it.
    AbstractModelDatabase::DatabaseLocker locker(*hierarchy, 0);
    const auto* children = hierarchy->GetConstChildTable(id_, Hierarchy::Offlineable);
    if (!children)
        return false;
    for (std::uint32_t i = 0; i < children->GetSize(); ++i)
        if (match(children->GetAt(i)))
            return true;
    return false;
}

bool QelObject::CheckObjectType(const AbstractModel::ObjectId& id, unsigned short classType)
{
    return id.classType == classType;
}

bool QelObject::CompareQelObjectId(unsigned int number) const
{
    auto* object = GetQelObject();
    // An object that is not loaded counts as number 0, the value GetQelObjectId returns for it:
    // comparing with 0 gives true, with 5 false.
    return object ? object->GetOID() == number : number == 0;
}

Quorin::Object* QelObject::GetQelObject() const
{
    return OnlineObject(Database(), id_);
}

unsigned int QelObject::GetQelObjectId() const
{
    auto* object = GetQelObject();
    return object ? object->GetOID() : 0;
}

unsigned int QelObject::GetQelObjectId(const AbstractModel::ObjectId& id)
{
    auto* object = OnlineObject(DatabaseOf(id), id);
    return object ? object->GetOID() : 0;
}

AbstractModel::ObjectId QelObject::GetParentId() const
{
    auto* hierarchy = Hierarchy();
    return hierarchy ? hierarchy->GetParent(id_) : AbstractModel::ObjectId();
}

std::wstring QelObject::GetType() const
{
    return Common::ToWString(Quorin::ClassNameTable::FindName(id_.classType));
}

std::wstring QelObject::GetReadableType() const
{
    return Common::ToWString(Quorin::Base::GetCommonName(Quorin::ClassNameTable::FindName(id_.classType)));
}

boost::shared_ptr<AbstractModel::IObject> QelObject::GetObject() const
{
    return Proxy();
}

void QelObject::OfflineObject()
{
    if (auto* object = GetQelObject())
        Quorin::OfflineObject(object);
}

bool QelObject::IsA(unsigned short classType) const
{
    auto* object = GetQelObject();
    // A loaded object decides by its own IsA; without one, only the exact class in the identifier
    // matches.
    return object ? object->IsA(classType) : id_.classType == classType;
}

// Not the opposite of IsOnline: for an identifier that is not offline-able and has no loaded
// object this is false, and IsOnline still depends on the proxy.
bool QelObject::IsOffline() const
{
    return id_.IsOfflineable() && !GetQelObject();
}

bool QelObject::IsOnline() const
{
    if (GetQelObject())
        return true;
    auto proxy = Proxy();
    return proxy && proxy->IsOnline();
}

bool QelObject::IsActive() const
{
    return Answer(&Quorin::TreeNode::IsActive, &DataStorage::IProxyObject::IsActive);
}

bool QelObject::IsSelected() const
{
    return Answer(&Quorin::TreeNode::IsSelected, &DataStorage::IProxyObject::IsSelected);
}

bool QelObject::IsSelectable() const
{
    return Answer(&Quorin::TreeNode::IsSelectable, &DataStorage::IProxyObject::IsSelectable);
}

// Not built on Answer, because Object itself has IsVisible; a loaded object that is no TreeNode is
// still asked here.
bool QelObject::IsVisible() const
{
    if (auto* object = GetQelObject())
        return object->IsVisible();
    auto proxy = Proxy();
    return proxy && proxy->IsVisible();
}

bool QelObject::IsVisibilityLocked() const
{
    return Answer([](const Quorin::TreeNode& node) { return node.IsVisibilityLocked() != 0; },
                  &DataStorage::IProxyObject::IsVisibilityLocked);
}

bool QelObject::HasChildren() const
{
    auto* object = GetQelObject();
    if (id_.IsOfflineable()) {
        // An offline-able object that is not loaded is said to have children without any lookup,
        // so true does not promise that GetChildCount is above 0.
        if (!object)
            return true;
        auto proxy = Proxy();
        return proxy && proxy->HasChildren();
    }
    auto* node = dynamic_cast<Quorin::TreeNode*>(object);
    if (!node)
        return false;
    // A stale cache would give an outdated count, so it is updated before the count is read.
    if (node->IsChildrenCacheStale())
        node->UpdateChildrenCache();
    return node->GetChildCount() > 0;
}

bool QelObject::HasChild(unsigned short classType) const
{
    auto* database = Database();
    // Loaded children answer through IsA; the others match on the exact class only, so the result
    // for the same child can change once it is loaded.
    return ScanOfflineableChildren([&](const AbstractModel::ObjectId& child) {
        auto* object = OnlineObject(database, child);
        return object ? object->IsA(classType) : child.classType == classType;
    });
}

bool QelObject::HasOfflineChildren() const
{
    return ScanOfflineableChildren([](const AbstractModel::ObjectId& child) { return child.IsOfflineable(); });
}

bool QelObject::HasSelectedOfflineChild() const
{
    auto* database = Database();
    auto* selection = database ? database->GetSelectionTable() : nullptr;
    return selection && ScanOfflineableChildren([selection](const AbstractModel::ObjectId& child) {
        return child.IsOfflineable() && selection->GetValue(child);
    });
}

unsigned int QelObject::GetChildCount(bool all) const
{
    auto* hierarchy = LiveHierarchy();
    return hierarchy ? hierarchy->GetChildCount(id_, ChildTypes(all)) : 0;
}

AbstractModel::ObjectId QelObject::GetChildId(unsigned int index, bool all) const
{
    auto* hierarchy = LiveHierarchy();
    return hierarchy ? hierarchy->GetChild(id_, index, ChildTypes(all)) : AbstractModel::ObjectId();
}

unsigned int QelObject::GetChildIndex(bool all) const
{
    auto* hierarchy = LiveHierarchy();
    return hierarchy ? hierarchy->GetChildIndex(id_, ChildTypes(all)) : 0;
}

unsigned int QelObject::GetChildren(Common::VectorInterface<AbstractModel::ObjectId>& children, bool all) const
{
    if (auto* hierarchy = LiveHierarchy())
        hierarchy->GetChildren(id_, children, 0, 0xFFFFFFFFu, ChildTypes(all));
    // The result is the size of the list, not the number found by this call: with no live
    // hierarchy the list is untouched and its old entries are counted.
    return children.GetSize();
}

// Leaves name unchanged when it returns false. For an offline-able identifier the stored property
// is used even if the object is loaded, and a stored value that is not a std::wstring counts as no
// name.
bool QelObject::GetName(std::wstring& name) const
{
    if (id_.IsOfflineable()) {
        boost::any value;
        const auto* stored = DataStorage::Utilities::GetPropertyByName(id_, WStringFromId(NameProperty), value)
                               ? boost::any_cast<std::wstring>(&value)
                               : nullptr;
        if (stored)
            name = *stored;
        return stored != nullptr;
    }
    auto* object = GetQelObject();
    if (object)
        name = Common::ToWString(object->GetLabel());
    return object != nullptr;
}

std::wstring QelObject::GetName() const
{
    std::wstring name;
    GetName(name);
    return name;
}

bool QelObject::GetProperty(const std::wstring& name, boost::any& value) const
{
    // A loaded object has the last word: a property it lacks is not looked for in the proxy.
    if (auto* object = GetQelObject())
        return object->GetUserPropertyValue(Common::ToSString(name), value);
    auto proxy = Proxy();
    return proxy && proxy->GetProperty(name, value) == ::AbstractModel::QueryFound;
}

void QelObject::GetProperties(PropertyList& properties) const
{
    // Offline-able identifiers are read through the serializer, whether loaded or not, and without
    // the flag filter of the other branch. If the model, manager or serializer is missing,
    // properties stays as it was.
    if (id_.IsOfflineable()) {
        auto model = Quorin::GetAbstractModel(id_);
        auto manager = model ? model->GetDataStorageManagerPrivate(false) : nullptr;
        auto serializer = manager ? manager->GetMainDestinationSerializer() : nullptr;
        if (serializer)
            serializer->ReadProperties(id_, properties);
    } else if (auto proxy = Proxy()) {
        proxy->GetPropertiesWithMatchingFlags(FacadeProperties, properties);
    }
}

void QelObject::SetProperties(const PropertyList& properties) const
{
    auto proxy = Proxy();
    if (!proxy)
        return;
    // Entries with a null value are skipped, so they neither change nor remove a property.
    for (const auto& [name, value] : properties)
        if (value)
            proxy->SetPropertyWithFlags(name, *value, FacadePropertyFlags, FacadeNotifies);
}

void QelObject::InstantiateObject(bool flag)
{
    // Goes through the model given at construction; without a living one nothing happens.
    if (auto model = model_.lock())
        model->InstantiateObject(id_, flag);
}

} // namespace QelModel
