#include <AbstractModel/IExternalTableController.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/DataStoragePropertyDatabaseV1.h>


namespace DataStorage {
namespace {

// Whether two values hold the same type and the same value, for the types
// that stored properties use.
bool SameValue(const boost::any& a, const boost::any& b)
{
    if (a.type() != b.type())
        return false;
    if (auto* text = boost::any_cast<std::string>(&a))
        return *text == boost::any_cast<std::string>(b);
    if (auto* text = boost::any_cast<std::wstring>(&a))
        return *text == boost::any_cast<std::wstring>(b);
    if (auto* number = boost::any_cast<int>(&a))
        return *number == boost::any_cast<int>(b);
    if (auto* number = boost::any_cast<double>(&a))
        return *number == boost::any_cast<double>(b);
    if (auto* flag = boost::any_cast<bool>(&a))
        return *flag == boost::any_cast<bool>(b);
    return false;
}

class StoredPropertyLookup : public AbstractModel::ILookupObjectByProperty {
public:
    StoredPropertyLookup(AbstractModel::ModelId model, std::wstring name) : model_(model), name_(std::move(name)) {}

    std::wstring GetPropertyName() const override { return name_; }
    std::vector<AbstractModel::ObjectId> Find(const boost::any& value) const override
    {
        std::vector<AbstractModel::ObjectId> found;
        auto* database = dynamic_cast<DataStoragePropertyDatabaseV1*>(
            AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model_, false));
        if (!database)
            return found;
        for (const auto& [id, stored] : database->GetStoredObjects()) {
            auto property = stored.properties.find(name_);
            if (property != stored.properties.end() && SameValue(property->second, value))
                found.push_back(id);
        }
        return found;
    }

private:
    AbstractModel::ModelId model_;
    std::wstring name_;
};

} // namespace

boost::shared_ptr<ISerializer> DataStorageSerializer::CreateMainSerializer(
    const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, const Common::URI&, int type)
{
    return boost::shared_ptr<ISerializer>(new DataStorageSerializer(model, type));
}

DataStorageSerializer::DataStorageSerializer(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                                             int type)
    : model_(model),
      type_(type),
      tables_(new ExternalTableStore),
      connection_(new DatabaseConnection(tables_)),
      tableManager_(new ExternalTableManager)
{
}

boost::shared_ptr<IDatabaseConnection> DataStorageSerializer::GetDatabaseConnection(int number) const
{
    return number == 0 && !dropConnection_ ? connection_ : nullptr;
}

boost::shared_ptr<IExternalTableManager> DataStorageSerializer::GetExternalTableManager() const
{
    return dropTableManager_ ? nullptr : tableManager_;
}

void DataStorageSerializer::ReadProperties(const AbstractModel::ObjectId& id, PropertyList& properties) const
{
    auto model = model_.lock();
    auto* database = model ? dynamic_cast<DataStoragePropertyDatabaseV1*>(
                                 AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model->GetId(), false))
                           : nullptr;
    if (auto* stored = database ? database->FindStored(id) : nullptr)
        for (const auto& [name, value] : stored->properties)
            properties.emplace_back(name, boost::shared_ptr<boost::any>(new boost::any(value)));
}

DataStorageManager::DataStorageManager(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                                       const boost::shared_ptr<ISerializer>& serializer)
    : model_(model), serializer_(serializer), keys_(new PrimaryKeys)
{
    if (auto* own = dynamic_cast<DataStorageSerializer*>(serializer.get()))
        tables_ = own->GetExternalTables();
}

void DataStorageManager::Initialize()
{
    auto model = model_.lock();
    modelHeldManagerAtInitialize_ = model && model->GetDataStorageManagerPrivate(false).get() == this;
    initialized_ = true;
}

void DataStorageManager::LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any&)
{
    loadRequests_.push_back({ids, flag});
    if (!ids)
        return;
    if (holdDeliveries_)
        heldDeliveries_.push_back(ids);
    else
        Deliver(*ids);
}

boost::shared_ptr<AbstractModel::ILookupObjectByProperty> DataStorageManager::InitializeLookupObjectByProperty(const std::wstring& name)
{
    auto model = model_.lock();
    if (!model)
        return {};
    return boost::shared_ptr<AbstractModel::ILookupObjectByProperty>(new StoredPropertyLookup(model->GetId(), name));
}

void DataStorageManager::TestSeamReleaseDeliveries()
{
    auto held = std::move(heldDeliveries_);
    heldDeliveries_.clear();
    for (const auto& ids : held)
        Deliver(*ids);
}

boost::shared_ptr<PrimaryKeys> DataStorageManager::GetPrimaryKeys()
{
    ++primaryKeysCalls_;
    return dropPrimaryKeys_ ? nullptr : keys_;
}

void DataStorageManager::LaunchDataTabulationOperation(
    const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
    const boost::shared_ptr<AbstractModel::TabularModelOperation>& operation)
{
    launches_.push_back(operation);
    if (!operation)
        return;
    if (holdOperations_)
        heldOperations_.push_back({model, operation});
    else
        Execute(model, *operation);
}

void DataStorageManager::TestSeamReleaseOperations()
{
    auto held = std::move(heldOperations_);
    heldOperations_.clear();
    for (const auto& [model, operation] : held)
        Execute(model.lock(), *operation);
}

void DataStorageManager::Execute(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                                 const AbstractModel::TabularModelOperation& operation)
{
    if (!tables_)
        return;
    auto outcome = tables_->Execute(operation, keys_.get());
    if (!model)
        return;
    if (auto controller = model->GetExternalTableController(false))
        controller->HandleOperationNotification(outcome);
    model->NotifyExternalTableModified(outcome);
}

void DataStorageManager::Deliver(const AbstractModel::ObjectIdList& ids)
{
    if (auto model = model_.lock())
        model->NotifyObjectsInstantiated(ids);
}

} // namespace DataStorage
