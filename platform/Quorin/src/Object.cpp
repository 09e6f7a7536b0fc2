#include <Quorin/DataModelPropertyDatabaseV1.h>
#include <Quorin/Object.h>

#include <Quorin/ObjectProperty.h>

#include <Common/Color.h>
#include <Common/StringLoader.h>

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <functional>
#include <atomic>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace Quorin {
namespace {

constexpr std::uint32_t OfflineableBit = 0x80000000u;

struct ObjectRegistry {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, Object*> objects;
    std::uint32_t nextNumber = 1;
};

ObjectRegistry& Registry()
{
    static auto* registry = new ObjectRegistry; // outlives every module's statics
    return *registry;
}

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
};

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

bool Base::IsDerivedFrom(ClassType type, ClassType base)
{
    for (const auto* info = ClassNameTable::Find(type); info; info = ClassNameTable::Find(info->baseType))
        if (info->type == base)
            return true;
    return false;
}

bool Base::IsOfflineable() const { return (oid_ & OfflineableBit) != 0; }

Base::Base(ClassType classType, bool offlineable) : oid_(NextOID(offlineable)), classType_(classType) {}

Base::Base(ClassType classType, ExistingOID oid) : oid_(oid.oid), classType_(classType) {}

Base::~Base() = default;

Object::Object(ClassType classType, bool offlineable) : Base(classType, offlineable)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().objects[GetOID()] = this;
}

Object::Object(ClassType classType, ExistingOID oid) : Base(classType, oid)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().objects[GetOID()] = this;
}

Object::~Object()
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().objects.erase(GetOID());
}

Object* Object::GetObjectA(std::uint32_t oid)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto it = Registry().objects.find(oid);
    return it == Registry().objects.end() ? nullptr : it->second;
}

AbstractModel::ObjectId Object::GetId() const
{
    const auto* root = GetRoot();
    return {root ? root->GetModelId() : AbstractModel::ModelId(0), GetClassType(), GetOID()};
}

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
    const auto property = userProperties_.find(name);
    if (property == userProperties_.end())
        return false;
    value = property->second;
    return true;
}

bool Object::IsIntrinsicPropertyName(const std::wstring& name) const
{
    // Selected, Visible, Name, Structure, Index, Tagged, Color, Visibility
    // Locked, Active.
    return IsNamedBy({0x1100002, 0x1100003, 0x110000A, 0x1100015, 0x1100016, 0x1100017, 0x1100018, 0x1100019,
                      0x110001F},
                     name);
}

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
    copy.userProperties_ = userProperties_;
}

std::unique_ptr<Object> TreeNode::CopyWithoutChildren() const
{
    auto copy = std::make_unique<TreeNode>(GetClassType(), IsOfflineable());
    CopyAttributesTo(*copy);
    return copy;
}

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

template <class Set>
void TreeNode::ApplyToSubtree(bool descendants, Set set)
{
    set(*this);
    if (!descendants)
        return;
    for (const auto& child : children_)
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

Object* TreeNode::AddChild(std::unique_ptr<Object> child)
{
    child->SetParent(this);
    children_.push_back(std::move(child));
    childrenCacheStale_ = true;
    NoteTreeChanged();
    return children_.back().get();
}

void TreeNode::NoteTreeChanged()
{
    Object* top = this;
    while (top->GetParent())
        top = top->GetParent();
    if (auto* root = dynamic_cast<TreeRoot*>(top))
        root->NoteChange();
}

void TreeNode::UpdateChildrenCache()
{
    cachedChildCount_ = int(children_.size());
    childrenCacheStale_ = false;
}

std::unique_ptr<Object> TreeNode::RemoveChild(Object* child)
{
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    auto removed = std::move(*it);
    children_.erase(it);
    childrenCacheStale_ = true;
    NoteTreeChanged();
    removed->SetParent(nullptr);
    return removed;
}

void TreeRoot::UpdateTypeTracker() const
{
    countedRevision_ = revision_;
    trackedTypes_.clear();
    const std::function<void(const TreeNode&)> visit = [&](const TreeNode& node) {
        for (const auto& child : node.GetChildren()) {
            trackedTypes_[child->GetClassType()].push_back(child->GetOID());
            if (auto* childNode = dynamic_cast<const TreeNode*>(child.get()))
                visit(*childNode);
        }
    };
    visit(*this);
}

const std::map<ClassType, std::vector<std::uint32_t>>& TreeRoot::Tracker() const
{
    if (countedRevision_ != revision_)
        UpdateTypeTracker();
    return trackedTypes_;
}

void TreeRoot::GetTypeTrackerClasses(CArray<CStringA>& names, CArray<ClassType>& types) const
{
    names.RemoveAll();
    types.RemoveAll();
    for (const auto& tracked : Tracker()) {
        names.Add(CStringA(ClassNameTable::FindName(tracked.first)));
        types.Add(tracked.first);
    }
}

void TreeRoot::GetTypeTrackerOIDArray(OIDArray& oids, ClassType type) const
{
    oids.RemoveAll();
    const auto& tracker = Tracker();
    auto tracked = tracker.find(type);
    if (tracked != tracker.end())
        for (auto oid : tracked->second)
            oids.Add(oid);
}

} // namespace Quorin

namespace Quorin {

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
    registrations_.push_back({type, event, callback, userData, includeDescendants});
}

void TreeNode::UnregisterAllEvents(void* owner)
{
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [owner](const Registration& r) { return r.userData == owner; }),
                         registrations_.end());
}

void TreeNode::RaiseEvent(ClassType type, int event, bool fromPart)
{
    // A callback may change the registrations: call those matched beforehand.
    std::vector<Registration> matched;
    for (const auto& r : registrations_)
        if (r.type == type && r.event == event && (!fromPart || r.includeDescendants))
            matched.push_back(r);
    for (const auto& r : matched) {
        Event raised(*this, type, event, r.userData);
        r.callback(raised);
    }
}

DescendantIterator::DescendantIterator(const TreeNode& start, ClassType type) : type_(type)
{
    for (auto child = start.GetChildren().rbegin(); child != start.GetChildren().rend(); ++child)
        pending_.push_back(child->get());
}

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

ObjectProperty Object::GetPropertyAsObjectProperty(const CStringA& name) const
{
    constexpr unsigned all = ObjectProperty::Readable | ObjectProperty::Writable | ObjectProperty::Visible;
    const std::string text = name.GetString();
    if (text == "Name")
        return ObjectProperty(name, 1, CStringA(label_.c_str()), all);
    if (text == "Visible")
        return ObjectProperty(name, 2, CStringA(IsVisible() ? "1" : "0"), all);
    if (text == "Color") {
        std::ostringstream colour;
        colour << Common::Color(color_);
        return ObjectProperty(name, 3, CStringA(colour.str().c_str()), all);
    }
    const auto found = userProperties_.find(text);
    if (found == userProperties_.end())
        return {};
    const auto& value = found->second;
    std::ostringstream written;
    int type = 1;
    if (const auto* flag = boost::any_cast<bool>(&value)) {
        type = 2;
        written << (*flag ? 1 : 0);
    } else if (const auto* number = boost::any_cast<int>(&value)) {
        type = 8;
        written << *number;
    } else if (const auto* colour = boost::any_cast<Common::Color>(&value)) {
        type = 3;
        written << *colour;
    } else if (const auto* words = boost::any_cast<std::string>(&value)) {
        written << *words;
    } else if (const auto* number = boost::any_cast<double>(&value)) {
        written << *number;
    }
    return ObjectProperty(name, type, CStringA(written.str().c_str()), all);
}

} // namespace Quorin
