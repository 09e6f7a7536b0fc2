#include <AbstractModelDatabase/PropertyDatabaseV1.h>

#include <map>
#include <mutex>

namespace AbstractModelDatabase {
namespace {

struct DatabaseRegistry {
    std::mutex mutex;
    std::map<AbstractModel::ModelId, PropertyDatabaseV1*> databases;
};

DatabaseRegistry& Registry()
{
    static auto* registry = new DatabaseRegistry; // outlives every module's statics
    return *registry;
}

} // namespace

PropertyDatabaseV1::PropertyDatabaseV1(AbstractModel::ModelId model) : model_(model)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    Registry().databases[model] = this;
}

PropertyDatabaseV1::~PropertyDatabaseV1()
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto it = Registry().databases.find(model_);
    if (it != Registry().databases.end() && it->second == this)
        Registry().databases.erase(it);
}

PropertyDatabaseV1* PropertyDatabaseV1::GetInstance(AbstractModel::ModelId model, bool)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto it = Registry().databases.find(model);
    return it == Registry().databases.end() ? nullptr : it->second;
}

ObjectBaseV1* PropertyDatabaseV1::GetOnlineObject(const AbstractModel::ObjectId&, bool* online) const
{
    if (online)
        *online = false;
    return nullptr;
}

boost::shared_ptr<AbstractModel::IObject> PropertyDatabaseV1::GetObject(const AbstractModel::ObjectId&)
{
    return {};
}

} // namespace AbstractModelDatabase
