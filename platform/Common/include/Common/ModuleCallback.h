#pragma once
// Callbacks that run once when the module that registered them is unloaded,
// in ascending order of priority.
//
// Stand-in decision: this process has no real unload, so tests simulate it with
// Testing::RunModuleCallbacks. A callback whose object is destroyed before then
// is forgotten and never runs.

#include <boost/any.hpp>

namespace Common {

class ModuleCallback {
public:
    using Function = void (*)(const boost::any& payload);

    ModuleCallback(Function function, int priority, boost::any payload);
    virtual ~ModuleCallback();
    ModuleCallback(const ModuleCallback&) = delete;
    ModuleCallback& operator=(const ModuleCallback&) = delete;

    int GetPriority() const { return priority_; }
    void Run() const { function_(payload_); }

private:
    Function function_;
    int priority_;
    boost::any payload_;
};

namespace Testing {
// Test seam: runs every registered callback once, lowest priority first, as an
// unload of the module would; callbacks registered meanwhile run too.
void RunModuleCallbacks();
} // namespace Testing

} // namespace Common
