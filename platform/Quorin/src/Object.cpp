#include <Quorin/DataModelPropertyDatabaseV1.h>
#include <Quorin/Object.h>

#include <Common/Color.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/intrusive/unordered_set.hpp>

#include <algorithm>
#include <sstream>
#include <functional>
#include <atomic>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace Quorin {

// The live objects by number. The set links the objects themselves, through
// their hooks, so that an entry costs a bucket and no allocation of its own.
// Registering a number that is taken replaces the object under it, and
// leaving takes whatever object is registered under the leaver's number.
struct ObjectRegistry {
    struct NumberOf {
        using type = std::uint32_t;
        std::uint32_t operator()(const Object& object) const { return object.GetOID(); }
    };
    using Set = boost::intrusive::unordered_set<
        Object, boost::intrusive::member_hook<Object, boost::intrusive::unordered_set_member_hook<>, &Object::registryHook_>,
        boost::intrusive::key_of_value<NumberOf>, boost::intrusive::power_2_buckets<true>>;

    // Expects the caller to hold the mutex, as do Leave and Find. The earlier holder of the number
    // is unlinked first, because a set with unique keys would refuse the second insert and keep
    // the old object.
    void Enter(Object& object)
    {
        Leave(object.GetOID());
        // As many buckets as objects at least, doubled as the set grows.
        if (objects.size() >= buckets.size()) {
            // The count starts at 64 and only doubles, so it stays a power of two, as
            // power_2_buckets demands. With 64 objects linked, the next one finds 64 >= 64 and
            // gets 128 buckets. The old array must live until rehash has moved the links, so the
            // swap comes last; it keeps the addresses that the set was given.
            std::vector<Set::bucket_type> more(buckets.size() * 2);
            objects.rehash(Set::bucket_traits(more.data(), more.size()));
            buckets.swap(more);
        }
        objects.insert(object);
    }
    void Leave(std::uint32_t number) { objects.erase(number); }
    Object* Find(std::uint32_t number)
    {
        const auto found = objects.find(number);
        return found == objects.end() ? nullptr : &*found;
    }

    std::mutex mutex;
    std::vector<Set::bucket_type> buckets = std::vector<Set::bucket_type>(64);
    // Built from the bucket array, so it must be declared after it.
    Set objects{Set::bucket_traits(buckets.data(), buckets.size())};
    std::uint32_t nextNumber = 1;
};

// What few objects have: user properties.
struct Object::UserPropertyTable {
    DataStorage* Find(const std::string& name)
    {
        const auto property = index.find(name);
        return property == index.end() ? nullptr : &properties[property->second].second;
    }

    // In the order in which names were first set. The index holds positions rather than pointers,
    // so growth and a plain copy of the table both keep it right.
    std::vector<std::pair<std::string, DataStorage>> properties;
    std::unordered_map<std::string, std::size_t> index;
};

namespace {

constexpr std::uint32_t OfflineableBit = 0x80000000u;

ObjectRegistry& Registry()
{
    static auto* registry = new ObjectRegistry; // outlives every module's statics
    return *registry;
}

// The last number in a row is the type of the base class. Protein goes 6, 2, 8, 7 and ends at 0,
// which no row uses. The chains must not form a loop, or IsDerivedFrom would not end.
const std::vector<ClassInfo> classes = {
    {1, "TreeRoot", "Tree Root", "TreeRoot", 8},
    {2, "Molecule", "Molecule", "Molecule", 8},
    {3, "Conformation", "Conformation", "Conformation", 8},
    {4, "Atom", "Atom", "Atom", 8},
    {5, "Residue", "Residue", "Residue", 8},
    {6, "Protein", "Protein", "Protein", 2},
    {7, "Object", "Object", "Object", 0},
    {8, "TreeNode", "Tree Node", "TreeNode", 7},
    {9, "Bond", "Bond", "Bond", 8},
    {10, "Query", "Query", "Query", 8},
    {11, "GeneralAssembly", "General Assembly", "GeneralAssembly", 8},
    {12, "TextAssembly", "Text Assembly", "TextAssembly", 8},
};

ObjectProperty Make(const std::string& name, ObjectProperty::PropertyType type, const char* typeName,
                    const std::string& text, unsigned access)
{
    return ObjectProperty::Make(CStringA(name), type, typeName, CStringA(text), access);
}

// A user property typed by the value it holds.
ObjectProperty UserProperty(const std::string& name, const boost::any& value, unsigned access)
{
    // any_cast through a pointer gives null unless the held type matches exactly, so a float is
    // not caught by the test for double and needs its own.
    if (const auto* number = boost::any_cast<int>(&value))
        return Make(name, 0, "int", ObjectProperty::NumberText(*number), access);
    if (const auto* number = boost::any_cast<float>(&value))
        return Make(name, 0, "float", ObjectProperty::NumberText(*number), access);
    if (const auto* number = boost::any_cast<double>(&value))
        return Make(name, 0, "double", ObjectProperty::NumberText(*number), access);
    if (const auto* flag = boost::any_cast<bool>(&value))
        return Make(name, 2, "bool", *flag ? "true" : "false", access);
    if (const auto* color = boost::any_cast<Common::Color>(&value)) {
        std::ostringstream text;
        text << *color;
        return Make(name, 3, "Color", text.str(), access);
    }
    if (const auto* text = boost::any_cast<std::wstring>(&value))
        return Make(name, 1, "CString", Common::ToSString(*text), access);
    // An empty value, or one of a type not tested above, ends here as an empty CString.
    const auto* text = boost::any_cast<std::string>(&value);
    return Make(name, 1, "CString", text ? *text : std::string(), access);
}

// Both kinds of object draw from one counter: the value 5 gives 5, or 0x80000005 for an
// offline-able object. The lock is released before Object's constructor takes the same mutex,
// which a thread cannot lock twice.
std::uint32_t NextOID(bool offlineable)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    const std::uint32_t number = Registry().nextNumber++;
    return offlineable ? number | OfflineableBit : number;
}

} // namespace

bool Object::IsNamedBy(std::initializer_list<std::uint32_t> textIds, const std::wstring& name)
{
    const auto& strings = Common::StringLoader::Instance();
    return std::any_of(textIds.begin(), textIds.end(), [&](std::uint32_t id) { return strings.GetString(id) == name; });
}

const std::vector<ClassInfo>& ClassNameTable::All() { return classes; }

const ClassInfo* ClassNameTable::Find(ClassType type)
{
    for (const auto& info : classes)
        if (info.type == type)
            return &info;
    return nullptr;
}

std::string ClassNameTable::FindName(ClassType type)
{
    const auto* info = Find(type);
    return info ? info->className : "";
}

std::uint32_t Base::AllocateOID(bool offlineable) { return NextOID(offlineable); }

std::string Base::GetCommonName(const std::string& className)
{
    for (const auto& info : classes)
        if (className == info.className)
            return info.commonName;
    return {};
}

std::string Base::GetTypeName(ClassType type)
{
    const auto* info = ClassNameTable::Find(type);
    return info ? info->typeName : "";
}

// Goes through the table twice, ignoring case. "tree node" fails the first round against
// "TreeNode", matches "Tree Node" in the second and gives "TreeNode".
std::string Base::FindClassName(const std::string& name)
{
    // A class name wins over another class's common name of the same text.
    for (const char* ClassInfo::*field : {&ClassInfo::className, &ClassInfo::commonName})
        for (const auto& info : classes)
            if (boost::algorithm::iequals(name, info.*field))
                return info.className;
    return {};
}

ClassType Base::FindClassType(const std::string& className)
{
    for (const auto& info : classes)
        if (boost::algorithm::iequals(className, info.className))
            return info.type;
    return 0;
}

// A class counts as derived from itself. For type 6 and base 8 the steps are 6, 2, 8, so the
// answer is true; an unknown type gives false at once.
bool Base::IsDerivedFrom(ClassType type, ClassType base)
{
    for (const auto* info = ClassNameTable::Find(type); info; info = ClassNameTable::Find(info->baseType))
        if (info->type == base)
            return true;
    return false;
}

bool Base::IsOfflineable() const { return (oid_ & OfflineableBit) != 0; }

Base::Base(ClassType classType, bool offlineable) : oid_(NextOID(offlineable)), classType_(classType) {}

// Takes the number as it is, offline-able bit included, and leaves the counter alone.
Base::Base(ClassType classType, ExistingOID oid) : oid_(oid.oid), classType_(classType) {}

Base::~Base() = default;

Object::Object(ClassType classType, bool offlineable) : Base(classType, offlineable)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().Enter(*this);
}

Object::Object(ClassType classType, ExistingOID oid) : Base(classType, oid)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().Enter(*this);
}

Object::~Object()
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().Leave(GetOID());
}

// The lock covers the lookup alone. The pointer gives no ownership, so the caller has to know that
// the object stays alive while it is used.
Object* Object::GetObjectA(std::uint32_t oid)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    return Registry().Find(oid);
}

AbstractModel::ObjectId Object::GetId() const
{
    const auto* root = GetRoot();
    return {root ? root->GetModelId() : AbstractModel::ModelId(0), GetClassType(), GetOID()};
}

// The topmost object is the answer only if it is a TreeRoot; for a detached subtree the cast gives
// null. A TreeRoot returns itself.
TreeRoot* Object::GetRoot() const
{
    const Object* top = this;
    while (top->GetParent())
        top = top->GetParent();
    return dynamic_cast<TreeRoot*>(const_cast<Object*>(top));
}

void Object::SetVisible(bool)
{
    SetVisibility(true);
}

void Object::SetInvisible(bool)
{
    SetVisibility(false);
}

bool Object::GetUserPropertyValue(const std::string& name, boost::any& value) const
{
    const auto* storage = userProperties_ ? userProperties_->Find(name) : nullptr;
    if (!storage)
        return false;
    value = storage->GetValue();
    return true;
}

// An existing entry is kept and only given the new value, whereas SetUserProperty puts a whole new
// DataStorage in its place.
void Object::SetUserPropertyValue(const std::string& name, const boost::any& value)
{
    if (auto* storage = userProperties_ ? userProperties_->Find(name) : nullptr)
        storage->SetValue(value);
    else
        SetUserProperty(name, DataStorage(value));
}

void Object::SetUserProperty(const std::string& name, const DataStorage& storage)
{
    if (!userProperties_)
        userProperties_ = std::make_unique<UserPropertyTable>();
    auto& table = *userProperties_;
    // The size before appending is the position the new entry will get: with two properties
    // stored, a new name maps to 2. For a known name emplace changes nothing and hands back the
    // old position.
    const auto inserted = table.index.emplace(name, table.properties.size());
    if (inserted.second)
        table.properties.emplace_back(name, storage);
    else
        table.properties[inserted.first->second].second = storage;
}

bool Object::RemoveUserProperty(const std::string& name)
{
    if (!userProperties_)
        return false;
    auto& table = *userProperties_;
    const auto found = table.index.find(name);
    if (found == table.index.end())
        return false;
    const std::size_t place = found->second;
    table.index.erase(found);
    table.properties.erase(table.properties.begin() + std::ptrdiff_t(place));
    for (auto& entry : table.index)
        if (entry.second > place)
            --entry.second;
    return true;
}

void Object::EnumerateUserProperties(PropertyEnumerator& enumerator) const
{
    if (userProperties_)
        for (const auto& property : userProperties_->properties)
            enumerator.EnumerateProperty(CStringA(property.first), property.second);
}

void Object::GetProperties(ObjectProperty::Array& properties) const
{
    properties.clear();
    AppendProperties(properties);
}

void Object::AppendProperties(ObjectProperty::Array& properties) const
{
    for (const char* name : {"Name", "Parent", "Visible"})
        properties.push_back(GetIntrinsicProperty(name));
}

// An empty result means that the name is not intrinsic. GetPropertyAsObjectProperty relies on this
// to go on to the user properties, so an intrinsic name wins over a user property of the same
// name.
ObjectProperty Object::GetIntrinsicProperty(const std::string& name) const
{
    constexpr unsigned all = ObjectProperty::Readable | ObjectProperty::Writable | ObjectProperty::Visible;
    constexpr unsigned readOnly = ObjectProperty::Readable | ObjectProperty::Visible;
    if (name == "Name")
        return Make(name, 1, "CString", GetLabel(), all);
    if (name == "Parent")
        return Make(name, 1, "CString", parent_ ? parent_->GetLabel() : std::string(), readOnly);
    if (name == "Visible")
        return Make(name, 2, "bool", IsVisible() ? "true" : "false", all);
    return {};
}

ObjectProperty Object::GetPropertyAsObjectProperty(const CStringA& name) const
{
    const std::string text(name.GetString(), std::size_t(name.GetLength()));
    auto property = GetIntrinsicProperty(text);
    if (!property.IsEmpty())
        return property;
    const auto* user = userProperties_ ? userProperties_->Find(text) : nullptr;
    if (!user)
        return {};
    const DataStorage& storage = *user;
    unsigned access = ObjectProperty::Visible;
    access |= storage.IsReadable() ? ObjectProperty::Readable : 0u;
    access |= storage.IsWritable() ? ObjectProperty::Writable : 0u;
    access |= storage.IsHidden() ? ObjectProperty::Hidden : 0u;
    return UserProperty(text, storage.GetValue(), access);
}

bool Object::IsIntrinsicPropertyName(const std::wstring& name) const
{
    // Selected, Visible, Name, Structure, Index, Tagged, Color, Visibility
    // Locked, Active.
    return IsNamedBy({0x1100002, 0x1100003, 0x110000A, 0x1100015, 0x1100016, 0x1100017, 0x1100018, 0x1100019,
                      0x110001F},
                     name);
}

// The copy is a new object with its own number, drawn by the constructor with the same
// offline-able bit. It does not join the parent of the source.
std::unique_ptr<Object> Object::CopyWithoutChildren() const
{
    auto copy = std::make_unique<Object>(GetClassType(), IsOfflineable());
    CopyAttributesTo(*copy);
    return copy;
}

void Object::CopyAttributesTo(Object& copy) const
{
    copy.label_ = label_;
    copy.visible_ = visible_;
    copy.color_ = color_;
    copy.userProperties_ = userProperties_ ? std::make_unique<UserPropertyTable>(*userProperties_) : nullptr;
}

std::unique_ptr<Object> TreeNode::CopyWithoutChildren() const
{
    auto copy = std::make_unique<TreeNode>(GetClassType(), IsOfflineable());
    CopyAttributesTo(*copy);
    return copy;
}

// The target comes in as an Object, so the node's own flags are copied only if the cast shows that
// it has them.
void TreeNode::CopyAttributesTo(Object& copy) const
{
    Object::CopyAttributesTo(copy);
    if (auto* node = dynamic_cast<TreeNode*>(&copy)) {
        node->active_ = active_;
        node->selectable_ = selectable_;
        node->visibilityLocked_ = visibilityLocked_;
    }
}

std::unique_ptr<Object> Conformation::CopyWithoutChildren() const
{
    auto copy = std::make_unique<Conformation>();
    CopyAttributesTo(*copy);
    return copy;
}

std::unique_ptr<Object> Residue::CopyWithoutChildren() const
{
    auto copy = std::make_unique<Residue>();
    CopyAttributesTo(*copy);
    return copy;
}

// Handles this node first, then its children depth first. Children that are not TreeNodes are
// passed over, and the recursion passes true because the caller has already asked for the whole
// subtree.
template <class Set>
void TreeNode::ApplyToSubtree(bool descendants, Set set)
{
    set(*this);
    if (!descendants)
        return;
    for (const auto& child : GetChildren())
        if (auto* node = dynamic_cast<TreeNode*>(child.get()))
            node->ApplyToSubtree(true, set);
}

void TreeNode::SetVisible(bool descendants)
{
    ApplyToSubtree(descendants, [](TreeNode& node) { node.SetVisibility(true); });
}

void TreeNode::SetInvisible(bool descendants)
{
    ApplyToSubtree(descendants, [](TreeNode& node) { node.SetVisibility(false); });
}

void TreeNode::LockVisibility(bool descendants, bool)
{
    ApplyToSubtree(descendants, [](TreeNode& node) { node.SetVisibilityLocked(true); });
}

void TreeNode::UnlockVisibility(bool descendants, bool)
{
    ApplyToSubtree(descendants, [](TreeNode& node) { node.SetVisibilityLocked(false); });
}

// Creates the parts on first use, so a node without children or registrations can go without them.
// Code that only reads tests branches_ instead, to avoid creating them.
TreeNode::BranchParts& TreeNode::Branches()
{
    if (!branches_)
        branches_ = std::make_unique<BranchParts>();
    return *branches_;
}

const std::vector<std::unique_ptr<Object>>& TreeNode::GetChildren() const
{
    static const std::vector<std::unique_ptr<Object>> none;
    return branches_ ? branches_->children : none;
}

// Takes ownership of child, which must not be null, and returns a plain pointer to it. The parent
// is set before the move, since child is empty afterwards.
Object* TreeNode::AddChild(std::unique_ptr<Object> child)
{
    child->SetParent(this);
    auto& children = Branches().children;
    children.push_back(std::move(child));
    childrenCacheStale_ = true;
    NoteTreeChanged();
    return children.back().get();
}

// Does nothing if the topmost object is not a TreeRoot. A subtree changed while detached is still
// noticed, because AddChild reports a change when it is added under a root.
void TreeNode::NoteTreeChanged()
{
    Object* top = this;
    while (top->GetParent())
        top = top->GetParent();
    if (auto* root = dynamic_cast<TreeRoot*>(top))
        root->NoteChange();
}

Object* TreeNode::GetChild(int index) const
{
    const auto& children = GetChildren();
    return index >= 0 && std::size_t(index) < children.size() ? children[std::size_t(index)].get() : nullptr;
}

// AddChild and RemoveChild only mark the count as stale; this brings it up to date.
void TreeNode::UpdateChildrenCache()
{
    if (branches_)
        branches_->cachedChildCount = int(branches_->children.size());
    childrenCacheStale_ = false;
}

// Looks at direct children only and hands ownership to the caller, or returns null if child is not
// among them.
std::unique_ptr<Object> TreeNode::RemoveChild(Object* child)
{
    if (!branches_)
        return nullptr;
    auto& children = branches_->children;
    auto it = std::find_if(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children.end())
        return nullptr;
    // The pointer is moved out before the erase, which would otherwise destroy the object.
    auto removed = std::move(*it);
    children.erase(it);
    childrenCacheStale_ = true;
    NoteTreeChanged();
    removed->SetParent(nullptr);
    return removed;
}

// Rebuilds everything in one walk that leaves out the root itself. Classes are listed in the order
// first met and by exact type: a Molecule holding two Atoms gives an entry for 2 with one number,
// then one for 4 with two. trackedIndex_ maps a class type to its place in trackedTypes_, so both
// are cleared together.
void TreeRoot::UpdateTypeTracker(bool) const
{
    countedRevision_ = revision_;
    trackedTypes_.clear();
    trackedIndex_.clear();
    const std::function<void(const TreeNode&)> visit = [&](const TreeNode& node) {
        for (const auto& child : node.GetChildren()) {
            const auto slot = trackedIndex_.emplace(child->GetClassType(), trackedTypes_.size());
            if (slot.second)
                trackedTypes_.emplace_back(child->GetClassType(), std::vector<std::uint32_t>());
            trackedTypes_[slot.first->second].second.push_back(child->GetOID());
            if (auto* childNode = dynamic_cast<const TreeNode*>(child.get()))
                visit(*childNode);
        }
    };
    visit(*this);
}

// Recounts only if the revision differs from the one last counted. The returned reference shows
// new contents after the next recount.
const TreeRoot::Tracked& TreeRoot::Tracker() const
{
    if (countedRevision_ != revision_)
        UpdateTypeTracker();
    return trackedTypes_;
}

void TreeRoot::GetTypeTrackerClasses(ClassNameArray& names, ClassTypeArray& types, IntArray& counts, bool) const
{
    names.RemoveAll();
    types.RemoveAll();
    counts.RemoveAll();
    for (const auto& tracked : Tracker()) {
        names.Add(CStringA(ClassNameTable::FindName(tracked.first)));
        types.Add(tracked.first);
        counts.Add(static_cast<int>(tracked.second.size()));
    }
}

void TreeRoot::GetTypeTrackerOIDArray(OIDArray& oids, ClassType type) const
{
    oids.RemoveAll();
    // Has to run before the lookup, since a recount rebuilds trackedIndex_ as well.
    const auto& tracker = Tracker();
    auto tracked = trackedIndex_.find(type);
    if (tracked != trackedIndex_.end())
        for (auto oid : tracker[tracked->second].second)
            oids.Add(oid);
}

} // namespace Quorin

namespace Quorin {

// Asks IsA of each object below the root instead of using the tracker, which groups by exact type.
// Both bounds are inclusive: with 1 and 1, two matches give false.
bool TreeRoot::CheckTypeApplicable(ClassType type, int minimum, int maximum, int) const
{
    long long count = 0;
    const std::function<void(const TreeNode&)> visit = [&](const TreeNode& node) {
        for (const auto& child : node.GetChildren()) {
            count += child->IsA(type) ? 1 : 0;
            if (auto* childNode = dynamic_cast<const TreeNode*>(child.get()))
                visit(*childNode);
        }
    };
    visit(*this);
    return count >= minimum && count <= maximum;
}

// True at the first stored record that holds an object for which the database has no online one;
// without a database the answer is false.
bool TreeRoot::CheckAnyOfflineExist() const
{
    const auto* database = DataModelPropertyDatabaseV1::GetInstance(model_, false);
    if (!database)
        return false;
    for (const auto& [id, record] : database->GetStoredObjects())
        if (record.holdsObject && !database->GetOnlineObject(id, nullptr))
            return true;
    return false;
}

} // namespace Quorin

namespace Quorin {

// Destroying the node destroys its children, and each takes itself out of the registry. Object's
// destructor for the node runs after that, so this thread does not hold the mutex while the
// children lock it.
TreeNode::~TreeNode() = default;

bool TreeNode::HasAncestor(ClassType type) const
{
    for (const Object* above = GetParent(); above; above = above->GetParent())
        if (above->IsA(type))
            return true;
    return false;
}

void TreeNode::RegisterEvent(ClassType type, int event, EventCallback callback, void* userData,
                             bool includeDescendants)
{
    Branches().registrations.push_back({type, event, callback, userData, includeDescendants});
}

void TreeNode::UnregisterAllEvents(void* owner)
{
    if (!branches_)
        return;
    auto& registrations = branches_->registrations;
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                                       [owner](const Registration& r) { return r.userData == owner; }),
                        registrations.end());
}

// Type and event must match exactly, and with fromPart set only registrations that include
// descendants are called.
void TreeNode::RaiseEvent(ClassType type, int event, bool fromPart)
{
    if (!branches_)
        return;
    // A callback may change the registrations: call those matched beforehand.
    std::vector<Registration> matched;
    for (const auto& r : branches_->registrations)
        if (r.type == type && r.event == event && (!fromPart || r.includeDescendants))
            matched.push_back(r);
    // A registration removed by an earlier callback is still called in this round, so its userData
    // must stay valid until the loop ends.
    for (const auto& r : matched) {
        Event raised(*this, type, event, r.userData);
        r.callback(raised);
    }
}

// Children go on the stack in reverse, so the first one is on top and comes out first. The start
// node itself is not returned.
DescendantIterator::DescendantIterator(const TreeNode& start, ClassType type) : type_(type)
{
    for (auto child = start.GetChildren().rbegin(); child != start.GetChildren().rend(); ++child)
        pending_.push_back(child->get());
}

// Walks depth first, each parent before its children: with A holding A1 and A2 beside B, the order
// is A, A1, A2, B. Children are pushed before the type test, so a node of another class is still
// searched below. pending_ holds plain pointers, so objects waiting in it must not be destroyed
// between calls.
Object* DescendantIterator::Next()
{
    while (!pending_.empty()) {
        auto* next = pending_.back();
        pending_.pop_back();
        if (const auto* node = dynamic_cast<const TreeNode*>(next))
            for (auto child = node->GetChildren().rbegin(); child != node->GetChildren().rend(); ++child)
                pending_.push_back(child->get());
        if (next->IsA(type_))
            return next;
    }
    return nullptr;
}


} // namespace Quorin
