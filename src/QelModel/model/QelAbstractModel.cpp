/*
 * Connects one molecular document to the data storage framework. CreateComponents must come first,
 * since it wires the signal that brings load events here; SetDataObject then supplies the
 * document, which is held weakly and locked for each use. Selection, visibility and instantiation
 * requests are turned into commands that go through ExecuteCommand to the helper, or to the
 * document when there is no helper. Loading runs in a circle: OnObjectsRequested marks identifiers
 * as tracked and starts the load, and HandleLoadedObjects later uses that mark to choose between
 * telling the clients and instantiating the objects.
 */
#include "QelAbstractModel.h"
#include "CalculatedProperties.h"
#include "ModelErrors.h"
#include "ModelLookups.h"
#include "QelObjectFactory.h"
#include "QelObjectSalvager.h"
#include "QelProxyObject.h"
#include "../tabular/ExternalTableController.h"
#include "../tabular/TabularModelBase.h"

#include <QelModel/QelDataObject.h>

#include <QelModel/PropertyDictionary.h>

#include <Common/Exception.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/ChemDoc.h>
#include <Common/Strings.h>
#include <Quorin/Molecule.h>
#include <Quorin/QelSignalBroadcaster.h>
#include <Quorin_Commands/ObjectCommands.h>

namespace QelModel {
namespace {

// Tells the host's clients that requested objects have arrived; a 32-bit code.
constexpr long ObjectsArrived = std::int32_t(0x81000003u);
const wchar_t* const DontFitViewProperty = L"DontFitView";

// Passes objects that became available on to the molecular library.
void BroadcastObjects(const Common::VectorInterface<::AbstractModel::ObjectId>& ids)
{
    if (auto broadcaster = Quorin::QelSignalBroadcaster::GetGlobalBroadcaster())
        broadcaster->SigObjectsAvailable(ids);
}

// The loaded molecule of an identifier, or null.
const Quorin::Molecule* OnlineMolecule(const ::AbstractModel::ObjectId& id)
{
    return dynamic_cast<const Quorin::Molecule*>(GetOnlineMolecularObject(id));
}

// Reads and deletes the document object's one-shot flag; a value that is not
// a bool counts as false.
bool TakeDontFitView(const boost::shared_ptr<Persistence::IDataObject>& dataObject)
{
    if (!dataObject)
        return false;
    // This copy is taken before the property is deleted, and flag points into the copy. The
    // pointer form of any_cast gives null for another type where the reference form would throw.
    const boost::any value = dataObject->GetProperty(DontFitViewProperty);
    dataObject->DeleteProperty(DontFitViewProperty);
    const bool* flag = boost::any_cast<bool>(&value);
    return flag && *flag;
}

} // namespace

QelAbstractModel::~QelAbstractModel()
{
    // Runs while the helper and the document reference are still set, so that calls coming back
    // into this model during the shutdown still find them.
    AbstractModel::ShutDown();
    dataObject_.reset();
    helper_.reset();
    document_.reset();
}

void QelAbstractModel::CreateComponents(const boost::shared_ptr<::AbstractModel::IAbstractModelPrivate>& self)
{
    auto serializer = DataStorage::DataStorageSerializer::CreateMainSerializer(self, Common::URI(true), 1);
    boost::shared_ptr<DataStorage::DataStorageManager> manager(new DataStorage::DataStorageManager(self, serializer));
    boost::shared_ptr<::AbstractModel::IObjectFactory> onlineFactory(new QelOnlineObjectFactory(self));
    boost::shared_ptr<::AbstractModel::IObjectFactory> offlineFactory(new QelOfflineObjectFactory(self));
    boost::shared_ptr<::AbstractModel::IObjectFactory> plainFactory(new QelObjectFactory(self, 2));
    boost::shared_ptr<::AbstractModel::IObjectSalvager> salvager(new QelObjectSalvager(self));
    // Connected before the manager is initialized, so that objects instantiated from then on are
    // not missed.
    GetSignals().ObjectsInstantiated.connect(this, &QelAbstractModel::HandleLoadedObjects);
    RegisterSignalReceiver(GetId(), this);
    boost::shared_ptr<TabularModel::TabularModelBase> tabularModel(new TabularModel::TabularModelBase(self));
    tabularModel->ConnectToModelSignals();
    boost::shared_ptr<::AbstractModel::IExternalTableController> tableController(
        new TabularModel::ExternalTableController(self));
    boost::shared_ptr<PropertyDictionary> propertyDictionary(new PropertyDictionary(self));
    InitializeComponents(manager, onlineFactory, offlineFactory, plainFactory, salvager, tabularModel, tableController,
                         propertyDictionary);
    // Comes last, after the model has been given its factories, salvager and tables, so that the
    // manager does not start on a half-built model.
    manager->Initialize();
}

::AbstractModel::ObjectId QelAbstractModel::GetRootId()
{
    auto document = document_.lock();
    return document ? document->GetTreeRootId() : ::AbstractModel::ObjectId();
}

// Keeps the first living data object and counts later ones instead of adopting them. Attaching A
// stores it with count 0, attaching B raises the count to 1, a null call lowers it to 0, and the
// next null call clears the data object and the document.
void QelAbstractModel::SetDataObject(boost::shared_ptr<Persistence::IDataObject> dataObject)
{
    const bool attached = !dataObject_.expired();
    if (attached && dataObject) {
        ++attachCount_;
        return;
    }
    if (attached && attachCount_ > 0) {
        --attachCount_;
        return;
    }
    dataObject_ = dataObject;
    if (!dataObject)
        document_.reset();
    else if (auto* qelDataObject = dynamic_cast<QelDataObject*>(dataObject.get()))
        document_ = qelDataObject->GetMoleculeData();
}

boost::shared_ptr<DataStorage::IProxyObject> QelAbstractModel::GetRootObject(bool required)
{
    const auto root = GetRootId();
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    return RequirePresent(database ? database->GetProxyObject(root, true) : nullptr, required);
}

std::wstring QelAbstractModel::GetTypeFromId(const ::AbstractModel::ObjectId& id)
{
    if (id.classType == 0)
        return {};
    return Common::ToWString(Quorin::Base::GetCommonName(Quorin::ClassNameTable::FindName(id.classType)));
}

// The lookups finish before a command is built, so a missing object or one of another kind throws
// and nothing is changed. Objects that are offline or have number 0 are left out, so the result
// can be empty for a non-empty request.
Quorin::OIV::Array QelAbstractModel::CollectObjects(const std::vector<::AbstractModel::ObjectId>& ids)
{
    Quorin::OIV::Array objects;
    for (const auto& id : ids) {
        auto object = GetObjectFromId(id);
        if (!object)
            throw Common::Exception(MissingObject, 0);
        auto* proxy = dynamic_cast<QelProxyObject*>(object.get());
        if (!proxy)
            throw Common::Exception(WrongKind, 0);
        if (proxy->IsOnline() && proxy->GetQelObjectId() != 0)
            objects.Add(Quorin::OIV(proxy->GetQelObjectId(), 0));
    }
    return objects;
}

void QelAbstractModel::SelectObjects(const std::vector<::AbstractModel::ObjectId>& ids, bool flag)
{
    const auto objects = CollectObjects(ids);
    // An empty list clears the selection, also when the request named only offline objects; hiding
    // and showing do nothing in that case.
    if (objects.IsEmpty())
        Run(Quorin_Commands::CmdUnSelectAll());
    else
        Run(Quorin_Commands::CmdSelect(objects, flag, false));
}

void QelAbstractModel::HideObjects(const std::vector<::AbstractModel::ObjectId>& ids, bool flag)
{
    const auto objects = CollectObjects(ids);
    if (!objects.IsEmpty())
        Run(Quorin_Commands::CmdInVisible(objects, flag));
}

void QelAbstractModel::ShowObjects(const std::vector<::AbstractModel::ObjectId>& ids, bool flag)
{
    const auto objects = CollectObjects(ids);
    if (!objects.IsEmpty())
        Run(Quorin_Commands::CmdVisible(objects, flag));
}

void QelAbstractModel::InstantiateObject(const ::AbstractModel::ObjectId& id, bool flag)
{
    Run(Quorin_Commands::CmdInstantiateObjects(id, flag, false, false));
}

boost::shared_ptr<boost::any> QelAbstractModel::CalculateProperty(const ::AbstractModel::ObjectId& id, std::uint32_t property)
{
    const auto* molecule = OnlineMolecule(id);
    return molecule ? CalculateMoleculeProperty(*molecule, property) : nullptr;
}

void QelAbstractModel::CalculateAllProperties(const ::AbstractModel::ObjectId& id,
                                              std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>>& properties)
{
    // Cleared first, so an object that is offline or not a molecule leaves an empty list and not
    // the caller's old entries.
    properties.clear();
    if (const auto* molecule = OnlineMolecule(id))
        AppendCalculatedProperties(*molecule, properties);
}

// Both flags reach only the helper; the document's ApplyCommand takes neither. With no helper and
// no living document the command is not run and the result is false.
bool QelAbstractModel::ExecuteCommand(Quorin::Command& command, bool first, bool second)
{
    if (helper_)
        return helper_->ExecuteCommand(command, first, second);
    auto document = document_.lock();
    return document && document->ApplyCommand(command);
}

void QelAbstractModel::UpdateClients(long code, long value, const boost::any& data)
{
    if (helper_)
        helper_->UpdateClients(code, value, data);
}

void QelAbstractModel::HandleLoadedObjects(const Common::VectorInterface<::AbstractModel::ObjectId>& ids)
{
    // Not the instance that OnObjectsRequested used, which was a temporary; the two methods rely
    // on the tracking being shared between instances.
    Quorin::InstantiationTracker tracker;
    if (tracker.CheckTrackingInstances(ids)) {
        UpdateClients(ObjectsArrived, 0, boost::any());
        tracker.StopTrackingInstances(ids);
    } else {
        // Taken only on this branch, so a load that this model asked for does not use up the flag.
        const bool dontFitView = TakeDontFitView(GetDataObject());
        Common::StdVector<::AbstractModel::ObjectId> list;
        list.Assign(ids);
        Run(Quorin_Commands::CmdInstantiateObjects(list, false, true, dontFitView));
    }
    BroadcastObjects(ids);
}

void QelAbstractModel::OnObjectsRequested(const ::AbstractModel::ObjectId&,
                                          const boost::shared_ptr<Common::VectorInterface<::AbstractModel::ObjectId>>& ids,
                                          bool flag)
{
    auto manager = GetDataStorageManagerPrivate(false);
    if (!manager || !ids)
        return;
    // Must come before the load: if objects arrived during LoadObjects while untracked,
    // HandleLoadedObjects would take them for unrequested and instantiate them in the document.
    Quorin::InstantiationTracker().StartTrackingInstances(*ids);
    manager->LoadObjects(ids, flag, boost::any());
}

} // namespace QelModel
