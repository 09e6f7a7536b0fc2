#pragma once
// Receivers of the molecular library's object requests, and the module-wide
// registry that routes each request to the receiver of its model.

#include <QelModel/ObjectIdVector.h>

#include <boost/shared_ptr.hpp>
#include <sigslot.h>

namespace QelModel {

class QelSignalReceiver : public sigslot::has_slots<sigslot::single_threaded> {
public:
    // Stands for no model: a receiver made with it is never registered.
    static constexpr AbstractModel::ModelId NoModel = 0xFFFF;

    QelSignalReceiver() = default;
    // Registers under model unless it is NoModel.
    explicit QelSignalReceiver(const AbstractModel::ModelId& model);
    // Unregisters, then the slot base disconnects every signal.
    ~QelSignalReceiver() override;

    void lock() override {}
    void unlock() override {}
    virtual void OnObjectsRequested(const AbstractModel::ObjectId& id,
                                    const boost::shared_ptr<Common::VectorInterface<AbstractModel::ObjectId>>& ids,
                                    bool flag);
};

void RegisterSignalReceiver(const AbstractModel::ModelId& model, QelSignalReceiver* receiver);
void UnregisterSignalReceiver(QelSignalReceiver* receiver);
// The receiver registered under model, or null. Takes no lock: dispatches must
// not overlap registrations made on another thread.
QelSignalReceiver* FindSignalReceiver(AbstractModel::ModelId model);

// The one receiver that listens to the global broadcaster and passes each
// request to the receiver of its model.
boost::shared_ptr<QelSignalReceiver> CreateGlobalEventReceiver();

} // namespace QelModel
