#include <Quorin/Object.h>

#include <algorithm>
#include <atomic>
#include <mutex>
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

std::uint32_t NextOID(bool offlineable)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    const std::uint32_t number = Registry().nextNumber++;
    return offlineable ? number | OfflineableBit : number;
}

} // namespace

Base::Base(ClassType classType, bool offlineable) : oid_(NextOID(offlineable)), classType_(classType) {}

Base::~Base() = default;

Object::Object(ClassType classType, bool offlineable) : Base(classType, offlineable)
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

Object* TreeNode::AddChild(std::unique_ptr<Object> child)
{
    child->SetParent(this);
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::unique_ptr<Object> TreeNode::RemoveChild(Object* child)
{
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    auto removed = std::move(*it);
    children_.erase(it);
    removed->SetParent(nullptr);
    return removed;
}

} // namespace Quorin
