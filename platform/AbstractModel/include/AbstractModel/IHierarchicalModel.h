#pragma once

#include <boost/shared_ptr.hpp>

namespace DataStorage {
class IProxyObject;
}

namespace AbstractModel {

// A model's objects as a hierarchy under one root.
class IHierarchicalModel {
public:
    virtual ~IHierarchicalModel() = default;
    // The proxy object of the root; with required, an empty result throws
    // Common::Exception 0x1100001.
    virtual boost::shared_ptr<DataStorage::IProxyObject> GetRootObject(bool required) = 0;
};

} // namespace AbstractModel
