/*
 * Keeps one process-wide list of pointers to live callbacks: the constructor adds its object, the
 * destructor takes it out, and the runner removes each one before running it, so it never runs one
 * twice. A mutex guards the list but is not held while a callback runs.
 */
#include <Common/ModuleCallback.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace Common {
namespace {

struct CallbackRegistry {
    std::mutex mutex;
    std::vector<ModuleCallback*> callbacks;
};

CallbackRegistry& Registry()
{
    static auto* registry = new CallbackRegistry; // outlives every module's statics
    return *registry;
}

} // namespace

ModuleCallback::ModuleCallback(Function function, int priority, boost::any payload)
    : function_(function), priority_(priority), payload_(std::move(payload))
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().callbacks.push_back(this);
}

ModuleCallback::~ModuleCallback()
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto& callbacks = Registry().callbacks;
    // A callback that was already run has left the list; the erase then removes nothing.
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), this), callbacks.end());
}

namespace Testing {

void RunModuleCallbacks()
{
    auto& registry = Registry();
    for (;;) {
        ModuleCallback* next = nullptr;
        {
            // The lock ends with this block, before Run: a callback that creates or destroys a
            // ModuleCallback takes the same non-recursive mutex and would otherwise deadlock.
            std::lock_guard<std::mutex> guard(registry.mutex);
            if (registry.callbacks.empty())
                return;
            // Stable: of equal priorities the earliest registered runs first.
            auto it = std::min_element(registry.callbacks.begin(), registry.callbacks.end(),
                                       [](auto* a, auto* b) { return a->GetPriority() < b->GetPriority(); });
            next = *it;
            registry.callbacks.erase(it);
        }
        next->Run();
    }
}

} // namespace Testing
} // namespace Common
