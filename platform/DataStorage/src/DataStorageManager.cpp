/*
 * Serves a model's stored objects, their properties and database keys, and the external tables
 * kept beside them. The manager and the serializer hold the model weakly and look up its property
 * database on use, so once either is gone a call answers with nothing, 0, false or -1. The
 * serializer creates the table store, and the manager takes it over in its constructor to run
 * table operations on. A key handed out for an object without a record stays pending until the key
 * manager submits it, and figures sent for it before then are dropped. Object deliveries and table
 * operations run at once, or wait until a release call runs them in arrival order.
 */
#include <AbstractModel/IExternalTableController.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/DataTableExporters.h>
#include <DataStorage/Utilities.h>

#include <Common/StringLoader.h>

#include <Common/Structure.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <unordered_map>


namespace DataStorage {
namespace {

// Whether two values hold the same type and the same value, for the types
// that stored properties use.
bool SameValue(const boost::any& a, const boost::any& b)
{
    // Comparing types first keeps the reference casts of b below from throwing. It also means that
    // an int 1 and a double 1.0 differ.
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
    // A value of another type equals nothing, not even a copy of itself, so a lookup by such a
    // value finds no object.
    return false;
}

// Keeps the model's identifier, not the model, and fetches the database on each Find, so a lookup
// doesn't prolong the model's life and sees the records as they are at the call.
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
        // Scans every record, including those made only to keep a loaded object's figures, since
        // holdsObject isn't consulted.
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

// The lock lasts only for the lookup. Callers use the raw pointer within the same call and don't
// keep it.
DataStoragePropertyDatabaseV1* DatabaseOf(const boost::weak_ptr<AbstractModel::IAbstractModelPrivate>& model)
{
    auto held = model.lock();
    return held ? dynamic_cast<DataStoragePropertyDatabaseV1*>(
                      AbstractModelDatabase::PropertyDatabaseV1::GetInstance(held->GetId(), false))
                : nullptr;
}

// Ends the pending state that GetDatabaseKeyFromObjectId gives to new keys. Until that happens
// StoreProperties passes over their entries.
class KeyManager : public IKeyManager {
public:
    explicit KeyManager(boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model) : model_(std::move(model)) {}

    void SubmitPendingRecords() override
    {
        if (auto* database = DatabaseOf(model_))
            database->SubmitPendingKeys();
    }

private:
    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model_;
};

// Stores a value, in place when the property already holds one of its type,
// so that measuring again allocates nothing.
template <class Value>
void Assign(boost::any& property, const Value& value)
{
    // The pointer cast gives null for an empty property as well as for one of another type. Both
    // then take the new value together with its type.
    if (auto* held = boost::any_cast<Value>(&property))
        *held = value;
    else
        property = value;
}

// The framework's names of the eight figures, in the record's order.
const std::array<std::wstring, 8>& FigureNames()
{
    // Built on the first call and kept, so storing figures doesn't load the eight texts again.
    static const auto names = [] {
        // StoreProperties picks names by position, so moving an id here would store a figure under
        // another figure's name.
        const std::uint32_t ids[] = {0x110000F, 0x1100010, 0x110000E, 0x110001D,
                                     0x110001E, 0x110000D, 0x110000C, 0x110000B};
        std::array<std::wstring, 8> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = Common::StringLoader::Instance().GetString(ids[i]);
        return texts;
    }();
    return names;
}

} // namespace

// The URI is ignored, and each call makes a new serializer with a new table store, so two calls
// for one model share no tables.
boost::shared_ptr<ISerializer> DataStorageSerializer::CreateMainSerializer(
    const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, const Common::URI&, int type)
{
    return boost::shared_ptr<ISerializer>(new DataStorageSerializer(model, type));
}

// The connection is built from tables_, which therefore has to be declared before connection_ in
// the class: members are initialized in declaration order, not in the order of this list.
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
    // Holding the model in a local keeps it alive until the properties are copied.
    auto model = model_.lock();
    auto* database = model ? dynamic_cast<DataStoragePropertyDatabaseV1*>(
                                 AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model->GetId(), false))
                           : nullptr;
    // Each value is copied into an any of its own, so the caller can replace a listed value
    // without changing the record.
    if (auto* stored = database ? database->FindStored(id) : nullptr)
        for (const auto& [name, value] : stored->properties)
            properties.emplace_back(name, boost::shared_ptr<boost::any>(new boost::any(value)));
}

DataStorageManager::DataStorageManager(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                                       const boost::shared_ptr<ISerializer>& serializer)
    : model_(model), serializer_(serializer), keys_(new PrimaryKeys), keyManager_(new KeyManager(model))
{
    // Another kind of serializer, or none, leaves tables_ empty, and Execute then drops
    // operations.
    if (auto* own = dynamic_cast<DataStorageSerializer*>(serializer.get()))
        tables_ = own->GetExternalTables();
}

DataStoragePropertyDatabaseV1* DataStorageManager::Database() const { return DatabaseOf(model_); }

boost::shared_ptr<IKeyManager> DataStorageManager::GetKeyManager() const { return keyManager_; }

bool DataStorageManager::AddQueueItemToProcessor(const QueueItem& item, ProcessorType processor, bool, bool)
{
    const auto* properties = dynamic_cast<const BasicMoleculePropertiesQueueItem*>(item.GetItem().get());
    const std::size_t entries = properties ? properties->GetEntries().size() : 0;
    // The count is tested before it is lowered: with refusals_ at 2, two submissions are refused
    // and the third can pass. A submission of the wrong kind uses up a refusal too.
    const bool accepted = processor == BasicMoleculePropertiesProcessor && properties && refusals_ == 0;
    if (refusals_ > 0)
        --refusals_;
    submissions_.push_back({entries, accepted});
    // Acceptance covers the item as a whole. The answer stays true even when StoreProperties skips
    // some or all of its entries.
    if (accepted)
        StoreProperties(*properties);
    return accepted;
}

void DataStorageManager::StoreProperties(const BasicMoleculePropertiesQueueItem& item) const
{
    auto* database = Database();
    if (!database)
        return;
    const auto& names = FigureNames();
    for (const auto& [key, figures] : item.GetEntries()) {
        const auto* id = database->FindKey(key);
        // An unknown key, empty figures or a key still pending skips just that entry, without a
        // report to the submitter.
        if (!id || !figures || database->IsKeyPending(key))
            continue;
        auto& properties = database->FindStored(*id)->properties;
        // The index operator adds a missing property as an empty any, which Assign then fills. The
        // property's flags aren't touched.
        Assign(properties[names[0]], figures->molecularWeight);
        Assign(properties[names[1]], figures->exactMass);
        Assign(properties[names[2]], figures->volume);
        Assign(properties[names[3]], figures->netFormalCharge);
        Assign(properties[names[4]], figures->netPartialCharge);
        Assign(properties[names[5]], figures->formula);
        Assign(properties[names[6]], figures->composition);
        // Converted to int because SameValue compares no other integer type, so a lookup by atom
        // count would otherwise find nothing.
        Assign(properties[names[7]], int(figures->numberOfAtoms));
    }
}

std::uint64_t DataStorageManager::GetDatabaseKeyFromObjectId(const AbstractModel::ObjectId& id,
                                                              SerializerType serializer, DatabaseKeyAccessType access)
{
    auto* database = Database();
    // 0 means no key. It is also the answer for another serializer and for an object of another
    // model.
    if (!database || serializer != MainSerializer || id.GetModelId() != database->GetModelId())
        return 0;
    if (auto* record = database->FindStored(id))
        return record->databaseKey;
    if (access != GetOrCreateKey)
        return 0;
    // The record is made here so that later calls find it and return the same key, whatever access
    // they ask for.
    const auto key = database->Record(id).databaseKey;
    database->MarkKeyPending(key);
    return key;
}

void DataStorageManager::Initialize()
{
    auto model = model_.lock();
    // True only if the model already hands out this very manager, so it must be installed in the
    // model before this call for the flag to be set.
    modelHeldManagerAtInitialize_ = model && model->GetDataStorageManagerPrivate(false).get() == this;
    initialized_ = true;
}

void DataStorageManager::LoadObjects(const boost::shared_ptr<AbstractModel::ObjectIdList>& ids, bool flag, const boost::any&)
{
    // Recorded before the null check, so a request without a list is still counted.
    loadRequests_.push_back({ids, flag});
    if (!ids)
        return;
    // Without holding, the model is notified before this call returns. A held list is shared with
    // the caller, so changes made to it meanwhile show up at delivery.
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
    // The list is taken out first, so a notification that leads to another LoadObjects call can
    // add to heldDeliveries_ without disturbing this loop. Such additions wait for the next
    // release.
    auto held = std::move(heldDeliveries_);
    heldDeliveries_.clear();
    for (const auto& ids : held)
        Deliver(*ids);
}

boost::shared_ptr<PrimaryKeys> DataStorageManager::GetPrimaryKeys()
{
    // Calls answered with an empty pointer count too. Execute uses keys_ directly, so dropping the
    // keys here doesn't affect table operations.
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
    // If the model has gone meanwhile, the operation still changes the tables, and only the
    // notifications are left out.
    for (const auto& [model, operation] : held)
        Execute(model.lock(), *operation);
}

void DataStorageManager::Execute(const boost::shared_ptr<AbstractModel::IAbstractModel>& model,
                                 const AbstractModel::TabularModelOperation& operation)
{
    if (!tables_)
        return;
    // The tables change first, so whoever is notified below sees the finished result. The
    // controller hears of the outcome before the model announces it.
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

namespace DataStorage {

bool DataStorageManager::RetrieveObjectProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                                boost::any& value)
{
    auto* database = Database();
    const auto* record = database ? database->FindStored(id) : nullptr;
    if (!record)
        return false;
    // The structure is built from the stored bytes. A record without bytes falls through to its
    // ordinary properties, where the same name may still be found.
    if (name == Common::StringLoader::Instance().GetString(0x1100015) && record->data) {
        static const std::map<std::string, Common::Structure::Format> formats = {
            {"qvx", Common::Structure::Qvx}, {"mol", Common::Structure::Mol},
            {"pdb", Common::Structure::Pdb}, {"mol2", Common::Structure::Tripos}};
        const auto format = formats.find(record->format);
        const auto& bytes = record->data->Bytes();
        // An unlisted format gives NoFormat but still succeeds: "mol2" becomes Tripos, "sdf"
        // NoFormat. The text is built from a range, so zero bytes don't cut it short.
        value = Common::Structure(format == formats.end() ? Common::Structure::NoFormat : format->second,
                                  std::string(bytes.begin(), bytes.end()));
        return true;
    }
    const auto property = record->properties.find(name);
    if (property == record->properties.end())
        return false;
    value = property->second;
    return true;
}

int DataStorageManager::GetPropertyByName(const AbstractModel::ObjectId& id, const std::wstring& name,
                                          boost::any& value, bool)
{
    auto* database = Database();
    if (!database)
        return 0;
    // The loaded object is asked first, so its current value wins over the stored one.
    if (database->GetLoadedObjectProperty(id, name, value))
        return 1;
    return Utilities::GetPropertyByName(id, name, value) ? 1 : 0;
}

int DataStorageManager::RetrieveDistinctRowValues(AbstractModel::ModelId modelId, const std::wstring& table,
                                                  const std::wstring& column, std::deque<boost::any>& values)
{
    // Cleared before the checks, so a call that answers -1 leaves no old values behind.
    values.clear();
    auto model = model_.lock();
    auto* database = Database();
    if (!model || !database || model->GetId() != modelId)
        return -1;
    // Values are told apart by their exported text. Two of different types with the same text
    // count as one, and the first one met is kept.
    std::set<std::string> seen;
    for (const auto& [id, record] : database->GetStoredObjects()) {
        const auto property = record.properties.find(column);
        if (property == record.properties.end() || model->GetTypeFromId(id) != table)
            continue;
        if (seen.insert(DataTableExporter::ValueText(property->second)).second)
            values.push_back(property->second);
    }
    return int(values.size());
}

int DataStorageManager::RetrieveSubsetOfObjects(AbstractModel::ModelId modelId, const std::wstring& table,
                                                const std::wstring& selection,
                                                std::vector<AbstractModel::ObjectId>& ids)
{
    ids.clear();
    std::vector<std::uint32_t> keys;
    // Commas become spaces, so "3,5 8" reads as keys 3, 5 and 8. An empty selection is valid and
    // gives 0 objects.
    std::wstring separated = selection;
    std::replace(separated.begin(), separated.end(), L',', L' ');
    std::wistringstream words(separated);
    std::wstring word;
    while (words >> word) {
        // Ten digits are enough for the largest 32-bit key, 4294967295, and keep stoull from
        // overflowing. A sign is refused, and leading zeros count towards the length.
        if (word.find_first_not_of(L"0123456789") != std::wstring::npos || word.size() > 10)
            return -1;
        const auto key = std::stoull(word);
        // 4294967296 also has ten digits, and the cast below would turn it into 0.
        if (key > 0xFFFFFFFFu)
            return -1;
        keys.push_back(std::uint32_t(key));
    }
    auto model = model_.lock();
    auto* database = Database();
    if (!model || !database || model->GetId() != modelId)
        return -1;
    // Indexed once by key, so that each selected key doesn't need its own scan of the records.
    std::unordered_map<std::uint32_t, AbstractModel::ObjectId> stored;
    for (const auto& [id, record] : database->GetStoredObjects())
        stored.emplace(id.key, id);
    // Results follow the order of the selection, and a key given twice is returned twice.
    for (const auto key : keys) {
        AbstractModel::ObjectId id;
        if (!database->FindLoadedObjectId(key, id)) {
            const auto found = stored.find(key);
            // A key that belongs to no object is left out without failing the call, unlike a
            // malformed one.
            if (found == stored.end())
                continue;
            id = found->second;
        }
        // Loaded and stored objects pass the same type test, so the count returned can be smaller
        // than the number of keys found.
        if (model->GetTypeFromId(id) == table)
            ids.push_back(id);
    }
    return int(ids.size());
}

} // namespace DataStorage
