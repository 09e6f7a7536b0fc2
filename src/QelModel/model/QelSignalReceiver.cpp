/*
 * Routes object requests from the global broadcaster to the receiver of the model that the
 * requested identifier belongs to. Two maps are changed together under receiverRegistryLock: one
 * leads from model to receiver and serves the dispatch, the other leads back and lets a receiver
 * be removed by its address alone. Constructing a receiver with a model enters it and destroying
 * it takes it out, so the plain pointers in the maps own nothing.
 */
#include "QelSignalReceiver.h"
#include "CriticalSectionGuard.h"
#include "ModuleStatics.h"

#include <QelModel/SharedPointerClearer.h>
#include <Quorin/QelSignalBroadcaster.h>

#include <map>
#include <new>
#include <utility>

namespace QelModel {
namespace {

using ReceiversByModel = std::map<AbstractModel::ModelId, QelSignalReceiver*>;
using ModelsByReceiver = std::map<QelSignalReceiver*, AbstractModel::ModelId>;

// A static object that is never destroyed.
template <class T>
class NeverDestroyed {
public:
    // The object is built in raw bytes, and the language runs no destructor for what is placed
    // there.
    template <class... Args>
    explicit NeverDestroyed(Args&&... args) { new (storage_) T(std::forward<Args>(args)...); }
    // The storage is declared as bytes, so launder is needed to get a valid pointer to the T that
    // was built in it.
    T& Get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

// Each map is made on first use and released by its unload callback; once
// released it is not made again, and the registry does nothing. The pointer
// that holds it is never destroyed, so a receiver that unregisters while the
// process exits without unloading the module finds the map, not a destroyed
// pointer.
template <class Map>
boost::shared_ptr<Map> RegistryMap()
{
    static NeverDestroyed<boost::shared_ptr<Map>> map(new Map);
    // Must come after the map, whose pointer it is given. Each map type has its own pair of these
    // statics.
    static Common::SharedPointerClearer<Map> clearer(map.Get(), 810);
    // The caller gets a copy of the pointer, which keeps the map alive while it is being used.
    return map.Get();
}

class GlobalQelEventReceiver : public QelSignalReceiver {
public:
    // NoModel keeps this receiver out of the maps, so a request can't be routed back to it.
    GlobalQelEventReceiver() : QelSignalReceiver(NoModel)
    {
        auto broadcaster = Quorin::QelSignalBroadcaster::GetGlobalBroadcaster();
        broadcaster->SigObjectsRequested.connect(this, &GlobalQelEventReceiver::OnObjectsRequested);
    }

    void OnObjectsRequested(const AbstractModel::ObjectId& id,
                            const boost::shared_ptr<Common::VectorInterface<AbstractModel::ObjectId>>& ids,
                            bool flag) override
    {
        // A request for a model without a receiver is dropped.
        if (auto* receiver = FindSignalReceiver(id.GetModelId()))
            receiver->OnObjectsRequested(id, ids, flag);
    }
};

} // namespace

QelSignalReceiver::QelSignalReceiver(const AbstractModel::ModelId& model)
{
    if (model != NoModel)
        RegisterSignalReceiver(model, this);
}

QelSignalReceiver::~QelSignalReceiver()
{
    // Also runs for a receiver that was never registered; no entry is found then and nothing
    // changes.
    UnregisterSignalReceiver(this);
}

void QelSignalReceiver::OnObjectsRequested(const AbstractModel::ObjectId&,
                                           const boost::shared_ptr<Common::VectorInterface<AbstractModel::ObjectId>>&,
                                           bool)
{
}

// A second receiver for the same model takes over the model's entry, while the first keeps its own
// entry in the other map until it unregisters.
void RegisterSignalReceiver(const AbstractModel::ModelId& model, QelSignalReceiver* receiver)
{
    CriticalSectionGuard guard(&receiverRegistryLock);
    auto byModel = RegistryMap<ReceiversByModel>();
    auto byReceiver = RegistryMap<ModelsByReceiver>();
    if (!byModel || !byReceiver)
        return;
    (*byModel)[model] = receiver;
    (*byReceiver)[receiver] = model;
}

void UnregisterSignalReceiver(QelSignalReceiver* receiver)
{
    CriticalSectionGuard guard(&receiverRegistryLock);
    auto byModel = RegistryMap<ReceiversByModel>();
    auto byReceiver = RegistryMap<ModelsByReceiver>();
    if (!byModel || !byReceiver)
        return;
    auto entry = byReceiver->find(receiver);
    // A receiver without an entry is looked up under NoModel, and the pointer comparison below
    // keeps that from erasing another receiver's entry.
    const AbstractModel::ModelId model = entry == byReceiver->end() ? QelSignalReceiver::NoModel : entry->second;
    auto modelEntry = byModel->find(model);
    // The model's entry goes only if it still names this receiver. If A and then B register under
    // model 5, destroying A leaves model 5 with B and removes just A's entry in the other map.
    if (modelEntry != byModel->end() && modelEntry->second == receiver)
        byModel->erase(modelEntry);
    if (entry != byReceiver->end())
        byReceiver->erase(entry);
}

QelSignalReceiver* FindSignalReceiver(AbstractModel::ModelId model)
{
    auto byModel = RegistryMap<ReceiversByModel>();
    if (!byModel)
        return nullptr;
    auto entry = byModel->find(model);
    return entry == byModel->end() ? nullptr : entry->second;
}

boost::shared_ptr<QelSignalReceiver> CreateGlobalEventReceiver()
{
    return boost::shared_ptr<QelSignalReceiver>(new GlobalQelEventReceiver);
}

} // namespace QelModel
