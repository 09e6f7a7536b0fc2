#pragma once

#include <QelModel/Export.h>

#include <Common/ModuleCallback.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

namespace Common {

// Releases a module-static shared pointer when the module is unloaded, so that
// what it owns goes before the libraries it depends on.
template <class T>
class QELMODEL_EXPORT SharedPointerClearer : public ModuleCallback {
public:
    SharedPointerClearer(boost::shared_ptr<T>& target, int priority)
        : ModuleCallback(&SharedPointerClearer::Clear, priority, boost::any(this)), target_(&target) {}

private:
    // Ignores a payload of any other type, and a null clearer.
    static void Clear(const boost::any& payload)
    {
        auto* const* clearer = boost::any_cast<SharedPointerClearer*>(&payload);
        if (clearer != nullptr && *clearer != nullptr)
            *(*clearer)->target_ = boost::shared_ptr<T>();
    }

    boost::shared_ptr<T>* target_;
};

} // namespace Common
