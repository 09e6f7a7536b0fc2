#pragma once
// The objects of a molecular document: a tree under one tree root.
//
// Stand-in decisions: every object gets an object number (OID) from one
// process-wide counter, never reused; objects of the classes that can be held
// offline (molecules, conformations) carry bit 0x80000000 in it. A tree node
// owns its children.

#include <AbstractModelDatabase/PropertyDatabaseV1.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quorin {

using ClassType = std::uint16_t;

class Base {
public:
    Base(ClassType classType, bool offlineable);
    virtual ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    std::uint32_t GetOID() const { return oid_; }
    ClassType GetClassType() const { return classType_; }

private:
    std::uint32_t oid_;
    ClassType classType_;
};

class Object : public Base, public AbstractModelDatabase::ObjectBaseV1 {
public:
    Object(ClassType classType, bool offlineable);
    ~Object() override;

    // The live object of an object number, or null.
    static Object* GetObjectA(std::uint32_t oid);

    Object* GetParent() const { return parent_; }
    void SetParent(Object* parent) { parent_ = parent; }
    const std::string& GetLabel() const { return label_; }
    void SetLabel(const std::string& label) { label_ = label; }

private:
    Object* parent_ = nullptr;
    std::string label_;
};

class TreeNode : public Object {
public:
    using Object::Object;

    // Takes ownership of child and returns it.
    Object* AddChild(std::unique_ptr<Object> child);
    std::unique_ptr<Object> RemoveChild(Object* child);
    const std::vector<std::unique_ptr<Object>>& GetChildren() const { return children_; }

private:
    std::vector<std::unique_ptr<Object>> children_;
};

class TreeRoot : public TreeNode {
public:
    static constexpr ClassType classType = 1;
    TreeRoot() : TreeNode(classType, false) {}
};

} // namespace Quorin
