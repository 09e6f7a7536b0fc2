#pragma once
// The objects of a molecular document: a tree under one tree root.
//
// Stand-in decisions: every object gets an object number (OID) from one
// process-wide counter, never reused; objects of the classes that can be held
// offline (molecules, conformations) carry bit 0x80000000 in it. A tree node
// owns its children. An object knows its framework identifier through the
// tree root above it; outside a tree its model identifier is 0.

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/Color.h>
#include <Quorin/ObjectProperty.h>
#include <Quorin/UserProperties.h>
#include <Windows/Mfc.h>

#include <boost/any.hpp>
#include <boost/intrusive/unordered_set_hook.hpp>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorin {

using ClassType = std::uint16_t;
using OIDArray = CArray<std::uint32_t>;
using ClassNameArray = CArray<CStringA>;
using ClassTypeArray = CArray<ClassType>;
using IntArray = CArray<int>;

// The object number of an object that is made again, as when a stored object
// is loaded.
struct ExistingOID {
    std::uint32_t oid;
};

// The classes of the library: type, class name, common name, type name and
// the class it derives from. Stand-in decision: the names of molecules and
// conformations agree with the framework's texts; name lookups ignore case.
// Every class derives from TreeNode, and TreeNode from Object, so that IsA
// with either holds for every object.
struct ClassInfo {
    ClassType type;
    const char* className;
    const char* commonName;
    const char* typeName;
    ClassType baseType;
};

class ClassNameTable {
public:
    // The class name of a class type, empty when unknown.
    static std::string FindName(ClassType type);
    static const ClassInfo* Find(ClassType type);
    static const std::vector<ClassInfo>& All();
};

class Base {
public:
    Base(ClassType classType, bool offlineable);
    Base(ClassType classType, ExistingOID oid);
    virtual ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // A new object number from the process-wide counter.
    static std::uint32_t AllocateOID(bool offlineable);
    static std::string GetCommonName(const std::string& className);
    static std::string GetTypeName(ClassType type);
    // The class name of a class type, empty when unknown.
    static std::string FindClassName(ClassType type) { return ClassNameTable::FindName(type); }
    // The class name of a class or common name, case ignored as in
    // FindClassType; empty when unknown.
    static std::string FindClassName(const std::string& name);
    // The class type of a class name, 0 when unknown.
    static ClassType FindClassType(const std::string& className);
    static bool IsDerivedFrom(ClassType type, ClassType base);

    std::uint32_t GetOID() const { return oid_; }
    ClassType GetClassType() const { return classType_; }
    bool IsOfflineable() const;

private:
    std::uint32_t oid_;
    ClassType classType_;
};

class TreeRoot;

class Object : public Base, public AbstractModelDatabase::ObjectBaseV1 {
public:
    static constexpr ClassType classType = 7;

    Object(ClassType classType, bool offlineable);
    Object(ClassType classType, ExistingOID oid);
    ~Object() override;

    // The live object of an object number, or null.
    static Object* GetObjectA(std::uint32_t oid);

    bool IsA(std::uint16_t classType) const override { return IsDerivedFrom(GetClassType(), classType); }
    AbstractModel::ObjectId GetId() const override;
    // A new object of the same class with a fresh object number and this
    // one's attributes, without children.
    virtual std::unique_ptr<Object> CopyWithoutChildren() const;

    Object* GetParent() const { return parent_; }
    void SetParent(Object* parent) { parent_ = parent; }
    // The tree root above the object, or null outside a tree.
    TreeRoot* GetRoot() const;
    // Objects without children answer 0 and null.
    virtual int GetNumChildren() const { return 0; }
    virtual Object* GetChild(int) const { return nullptr; }
    virtual const std::string& GetLabel() const { return label_; }
    void SetLabel(const std::string& label) { label_ = label; }
    virtual bool IsVisible() const { return visible_; }
    // Sets the visibility to the argument, of this object alone.
    void SetVisibility(bool visible) { visible_ = visible; }
    // Show or hide the object; with descendants true its loaded descendant
    // nodes follow. The argument never decides whether the object itself is
    // shown or hidden.
    virtual void SetVisible(bool descendants);
    virtual void SetInvisible(bool descendants);
    std::uint32_t GetColor() const { return color_; }
    void SetColor(std::uint32_t color) { color_ = color; }
    void SetColor(const Common::Color& color) { color_ = color.GetValue(); }
    // User properties by name; false, with value unchanged, for a name that
    // the object does not have. Setting a value keeps the property's flags.
    bool GetUserPropertyValue(const std::string& name, boost::any& value) const;
    void SetUserPropertyValue(const std::string& name, const boost::any& value);
    void SetUserProperty(const std::string& name, const DataStorage& storage);
    // Drops the user property of that name, keeping the others' order;
    // false when the object has none.
    bool RemoveUserProperty(const std::string& name);
    // Calls the enumerator once per user property, in the order in which
    // each was first set.
    void EnumerateUserProperties(PropertyEnumerator& enumerator) const;

    // The class's intrinsic properties with their values and flags: "Name"
    // (the label), "Parent" (its label) and "Visible" for every object, then
    // what each class adds.
    void GetProperties(ObjectProperty::Array& properties) const;
    // The intrinsic property of that exact name, else the user property,
    // typed by the value it holds (int, float, double as type 0 of that type
    // name; bool 2; text 1; Common::Color 3); the empty property when none.
    virtual ObjectProperty GetPropertyAsObjectProperty(const CStringA& name) const;
    // Whether a property name, in the framework's texts, is one of the
    // object's intrinsic properties (its name, selection, visibility, colour
    // and the like), which no user property stands for.
    virtual bool IsIntrinsicPropertyName(const std::wstring& name) const;

protected:
    // Appends the intrinsic properties, the base class's first.
    virtual void AppendProperties(ObjectProperty::Array& properties) const;
    // The intrinsic property of that name, empty when the class has none.
    virtual ObjectProperty GetIntrinsicProperty(const std::string& name) const;
    // Gives copy the attributes that a copy keeps.
    virtual void CopyAttributesTo(Object& copy) const;
    // Whether name is the text of one of the framework's string identifiers.
    static bool IsNamedBy(std::initializer_list<std::uint32_t> textIds, const std::wstring& name);

private:
    friend struct ObjectRegistry;
    struct UserPropertyTable;

    // Documents hold many objects (an atom each): the members are laid out
    // to leave no gaps, and what few objects have lives apart.
    Object* parent_ = nullptr;
    // Links the object into the registry of live objects by number.
    boost::intrusive::unordered_set_member_hook<> registryHook_;
    std::string label_;
    // In first-set order, with an index by name; made with the first one.
    std::unique_ptr<UserPropertyTable> userProperties_;
    std::uint32_t color_ = 0;
    bool visible_ = true;
};

class TreeNode;

// An event that a tree node raises for the registrations that ask for it.
class Event {
public:
    Event(TreeNode& node, ClassType classType, int event, void* userData)
        : node_(node), classType_(classType), event_(event), userData_(userData)
    {
    }
    TreeNode& GetNode() const { return node_; }
    ClassType GetClassType() const { return classType_; }
    int GetEvent() const { return event_; }
    void* GetUserData() const { return userData_; }

private:
    TreeNode& node_;
    ClassType classType_;
    int event_;
    void* userData_;
};

using EventCallback = void (*)(Event&);

// The classes whose events a molecule raises for its atoms and bonds.
// Stand-in decision: atom events are 1 moved, 2 added, 4 removed, 8 changed;
// bond events 2 added, 4 removed, 8 changed. A tree node raises TreeNode
// event 4 on itself just before it is deleted or moved offline.
class Atom3d; // Molecule.h
struct Bondable {
    static constexpr ClassType classType = 9;
};

class TreeNode : public Object {
public:
    static constexpr ClassType classType = 8;
    using Object::Object;
    ~TreeNode() override;

    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    bool IsSelectable() const { return selectable_; }
    void SetSelectable(bool selectable) { selectable_ = selectable; }
    int IsVisibilityLocked() const { return visibilityLocked_ ? 1 : 0; }
    void SetVisibilityLocked(bool locked) { visibilityLocked_ = locked; }
    void SetVisible(bool descendants) override;
    void SetInvisible(bool descendants) override;
    // Lock or unlock the visibility; with descendants true the loaded
    // descendant nodes follow. Redraw asks the views to redraw; the stand-in has
    // none.
    void LockVisibility(bool descendants, bool redraw);
    void UnlockVisibility(bool descendants, bool redraw);
    // Tells the document that an offline-able object changed; counted.
    void NotifyOfflineableModified() { ++Branches().offlineableNotices; }
    int GetOfflineableNotices() const { return branches_ ? branches_->offlineableNotices : 0; }

    // Takes ownership of child and returns it.
    Object* AddChild(std::unique_ptr<Object> child);
    std::unique_ptr<Object> RemoveChild(Object* child);
    const std::vector<std::unique_ptr<Object>>& GetChildren() const;
    int GetNumChildren() const override { return static_cast<int>(GetChildren().size()); }
    Object* GetChild(int index) const override;

    // The count of children as last cached; adding or removing a child marks
    // the cache stale until it is updated.
    int GetChildCount() const { return branches_ ? branches_->cachedChildCount : 0; }
    bool IsChildrenCacheStale() const { return childrenCacheStale_; }
    void UpdateChildrenCache();

    std::unique_ptr<Object> CopyWithoutChildren() const override;

    // Whether an object above this one is of the class or derives from it.
    bool HasAncestor(ClassType type) const;

    // Registers callback for the events of a class on this node, with
    // userData as the owner; includeDescendants also delivers the events that
    // the node raises for its parts (a molecule's atoms and bonds). The
    // registrations live in the node and die with it.
    void RegisterEvent(ClassType type, int event, EventCallback callback, void* userData, bool includeDescendants);
    // Removes every registration of an owner from this node.
    void UnregisterAllEvents(void* owner);
    std::size_t GetEventRegistrationCount() const { return branches_ ? branches_->registrations.size() : 0; }
    // Calls the registrations of the class and event; fromPart marks an
    // event of one of the node's parts.
    void RaiseEvent(ClassType type, int event, bool fromPart);

protected:
    void CopyAttributesTo(Object& copy) const override;

private:
    struct Registration {
        ClassType type;
        int event;
        EventCallback callback;
        void* userData;
        bool includeDescendants;
    };

    // Applies set to this node and, with descendants, to every tree node below
    // it.
    template <class Set>
    void ApplyToSubtree(bool descendants, Set set);
    // Tells the tree root above, if any, that its tree changed.
    void NoteTreeChanged();

    // What a leaf (an atom) never has: children, event registrations and
    // offline notices, made on first use so that a leaf pays one pointer.
    struct BranchParts {
        std::vector<std::unique_ptr<Object>> children;
        int cachedChildCount = 0;
        int offlineableNotices = 0;
        std::vector<Registration> registrations;
    };
    BranchParts& Branches();

    bool childrenCacheStale_ = false;
    bool active_ = true;
    bool selected_ = false;
    bool selectable_ = true;
    bool visibilityLocked_ = false;
    std::unique_ptr<BranchParts> branches_;
};

// The root of a document's tree, with its type tracker: the classes of the
// objects below it, and the object numbers of each class in tree order.
// Stand-in decisions: the tracker never answers from a tree changed since it
// counted: a query after a change counts again first. Its classes come in the
// order in which each class's first object is met in a pre-order walk of the
// tree.
class TreeRoot : public TreeNode {
public:
    static constexpr ClassType classType = 1;
    explicit TreeRoot(AbstractModel::ModelId model = 0) : TreeNode(classType, false), model_(model) {}

    // The model identifier of the document that the root belongs to.
    AbstractModel::ModelId GetModelId() const { return model_; }
    // Moves whenever an object is added to or removed from the tree.
    std::uint64_t GetRevision() const { return revision_; }
    void NoteChange() { ++revision_; }

    // Counts again; the flag (in the library, whether to count when nothing
    // changed) changes nothing here.
    void UpdateTypeTracker(bool force = true) const;
    // Parallel arrays of class names, class types and object counts; the flag
    // changes nothing here.
    void GetTypeTrackerClasses(ClassNameArray& names, ClassTypeArray& types, IntArray& counts,
                               bool activeOnly = false) const;
    void GetTypeTrackerOIDArray(OIDArray& oids, ClassType type) const;

    // Whether the number of loaded objects below the root of the class, or
    // of a class derived from it, lies within [minimum, maximum]; counted
    // now, not from the type tracker. The flags are accepted and not used.
    bool CheckTypeApplicable(ClassType type, int minimum, int maximum, int flags) const;
    // Whether the document's data storage holds any object that is not loaded.
    bool CheckAnyOfflineExist() const;

private:
    // Classes in first-met order, each with its object numbers in tree order.
    using Tracked = std::vector<std::pair<ClassType, std::vector<std::uint32_t>>>;
    const Tracked& Tracker() const;

    AbstractModel::ModelId model_;
    std::atomic<std::uint64_t> revision_{0};
    mutable std::uint64_t countedRevision_ = ~std::uint64_t(0);
    mutable Tracked trackedTypes_;
    mutable std::unordered_map<ClassType, std::size_t> trackedIndex_;
};

class Conformation : public TreeNode {
public:
    static constexpr ClassType classType = 3;
    static constexpr ClassType GetStaticClassType() { return classType; }
    Conformation() : TreeNode(classType, true) {}
    explicit Conformation(ExistingOID oid) : TreeNode(classType, oid) {}
    std::unique_ptr<Object> CopyWithoutChildren() const override;
};

// Groups of objects that tables leave out.
class GeneralAssembly : public TreeNode {
public:
    static constexpr ClassType classType = 11;
    GeneralAssembly() : TreeNode(classType, false) {}
};

class TextAssembly : public TreeNode {
public:
    static constexpr ClassType classType = 12;
    TextAssembly() : TreeNode(classType, false) {}
};

// Visits the objects of a class below a node (the node excluded), each
// before its children, children in order.
class DescendantIterator {
public:
    DescendantIterator(const TreeNode& start, ClassType type);
    // The next object of the class, or null when there is none.
    Object* Next();

private:
    std::vector<Object*> pending_;
    ClassType type_;
};

// The molecular library's query object, which groups the objects that a
// search found; they are no part of the document's contents.
class Query : public TreeNode {
public:
    static constexpr ClassType classType = 10;
    Query() : TreeNode(classType, false) {}
};

// A residue-like group of atoms inside a molecule; not offline-able.
class Residue : public TreeNode {
public:
    static constexpr ClassType classType = 5;
    Residue() : TreeNode(classType, false) {}
    std::unique_ptr<Object> CopyWithoutChildren() const override;
};

} // namespace Quorin
