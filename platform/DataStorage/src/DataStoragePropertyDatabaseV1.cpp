#include <DataStorage/DataStoragePropertyDatabaseV1.h>

namespace DataStorage {

boost::shared_ptr<IProxyObject> DataStoragePropertyDatabaseV1::GetProxyObject(const AbstractModel::ObjectId&, bool)
{
    return {};
}

} // namespace DataStorage
