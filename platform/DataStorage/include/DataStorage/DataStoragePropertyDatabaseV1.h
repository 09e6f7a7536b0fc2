#pragma once

#include <AbstractModelDatabase/PropertyDatabaseV1.h>

namespace DataStorage {

class IProxyObject;

// A property database whose objects may be held offline in the data storage.
class DataStoragePropertyDatabaseV1 : public AbstractModelDatabase::PropertyDatabaseV1 {
public:
    using PropertyDatabaseV1::PropertyDatabaseV1;

    // The proxy object of an identifier, or empty.
    virtual boost::shared_ptr<IProxyObject> GetProxyObject(const AbstractModel::ObjectId& id, bool create);
};

} // namespace DataStorage
