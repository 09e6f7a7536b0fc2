/*
 * Turns object identifiers into proxy objects and, in the offline factory, first stores a new
 * object in the model's database. The plain and the online factory answer CreateObject with an
 * empty pointer, so a caller that holds only the base type must test the result. The offline path
 * resolves the database and the type name before it stores anything, and reports a failure of
 * either as an exception.
 */
#include "QelObjectFactory.h"

#include "ModelErrors.h"
#include "ModelLookups.h"
#include "QelProxyObject.h"

#include <Common/Exception.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

namespace QelModel {
namespace {

// An object that must be a proxy object; an empty one passes when allowed.
boost::shared_ptr<DataStorage::IProxyObject> AsProxyObject(const boost::shared_ptr<::AbstractModel::IObject>& object,
                                                           bool allowEmpty)
{
    auto proxy = boost::dynamic_pointer_cast<DataStorage::IProxyObject>(object);
    // The cast gives an empty pointer both for an empty object and for one of another kind, so
    // object itself is tested again to tell the two apart.
    if (!proxy && !(allowEmpty && !object))
        throw Common::Exception(WrongKind, 0);
    return proxy;
}

} // namespace

boost::shared_ptr<DataStorage::IProxyObject> QelObjectFactory::CreateObject(const std::wstring&,
                                                                            const ::AbstractModel::ModelId&)
{
    return {};
}

boost::shared_ptr<::AbstractModel::IObject> QelObjectFactory::CreateProxyObject(const ::AbstractModel::ObjectId& id)
{
    return boost::shared_ptr<::AbstractModel::IObject>(new QelProxyObject(id));
}

boost::shared_ptr<DataStorage::IProxyObject> QelObjectFactory::FindProxyObject(const ::AbstractModel::ObjectId& id)
{
    // A cast of a null pointer gives null, so a missing database and a database of another kind
    // both end in an empty result, not an exception.
    auto* database = dynamic_cast<DataStorage::DataStoragePropertyDatabaseV1*>(GetObjectPropertyDatabase(id, false));
    return database ? database->GetProxyObject(id, true) : nullptr;
}

boost::shared_ptr<DataStorage::IProxyObject> QelOfflineObjectFactory::CreateObject(const std::wstring& typeName,
                                                                                   const ::AbstractModel::ModelId& model)
{
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(model, false);
    if (!database)
        throw Common::Exception(MissingObject, 0);
    const auto classType = FindClassTypeByName(typeName);
    // Class type 0 means that the name is unknown. The test comes before the creation, so that no
    // object is stored for such a name.
    if (classType == 0)
        throw Common::Exception(L"Unknown object type: " + typeName, 0);

    const auto id = database->CreateObjectAsDefaultNew(nullptr, classType, true);
    {
        // The block limits the lock to the state change; it is released before the proxy object is
        // made.
        AbstractModelDatabase::DatabaseLocker locker(*database, 1);
        database->GetObjectStateTable().SetValue(id, 0, true);
    }
    // CreateProxyObject is virtual, so an override may return another kind of object; the check
    // turns that into an exception.
    return AsProxyObject(CreateProxyObject(id), true);
}

boost::shared_ptr<DataStorage::IProxyObject> QelOnlineObjectFactory::CreateObject(const std::wstring&,
                                                                                  const ::AbstractModel::ModelId&)
{
    return {};
}

} // namespace QelModel
