/*
 * Implements the model's access to its data storage manager, object lookup by identifier and
 * shutdown notice. Initialize stores the manager that both getters hand out, and ShutDown calls
 * one observer shared by all models in the process.
 */
#include <AbstractModel/AbstractModel.h>
#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>

namespace AbstractModel {
namespace {

std::function<void(IAbstractModelPrivate&)>& ShutDownObserver()
{
    // A function-local static is constructed on first use, so an observer can be set even during
    // static initialization.
    static std::function<void(IAbstractModelPrivate&)> observer;
    return observer;
}

template <class T>
boost::shared_ptr<T> Required(boost::shared_ptr<T> pointer, bool required)
{
    if (!pointer && required)
        throw Common::Exception(0x1100001, 0);
    return pointer;
}

} // namespace

AbstractModel::~AbstractModel() = default;

boost::shared_ptr<DataStorage::IDataStorageManager> AbstractModel::GetDataStorageManager(bool required) const
{
    return Required(boost::shared_ptr<DataStorage::IDataStorageManager>(manager_), required);
}

boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> AbstractModel::GetDataStorageManagerPrivate(bool required) const
{
    return Required(manager_, required);
}

boost::shared_ptr<IObject> AbstractModel::GetObjectFromId(const ObjectId& id)
{
    // The database is chosen by the identifier's own model, not by this object; with no database
    // the result is an empty pointer.
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id.GetModelId(), false);
    return database ? database->GetObject(id) : boost::shared_ptr<IObject>();
}

void AbstractModel::Initialize(boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager)
{
    manager_ = std::move(manager);
}

void AbstractModel::ShutDown()
{
    // Calling an empty std::function would throw std::bad_function_call, hence the test.
    if (ShutDownObserver())
        ShutDownObserver()(*this);
}

namespace Testing {
void SetShutDownObserver(std::function<void(IAbstractModelPrivate&)> observer)
{
    ShutDownObserver() = std::move(observer);
}
} // namespace Testing

} // namespace AbstractModel
