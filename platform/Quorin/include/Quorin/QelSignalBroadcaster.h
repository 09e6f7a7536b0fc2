#pragma once
// The molecular library's process-wide broadcaster of object requests.

#include <QelModel/ObjectIdVector.h>

#include <boost/shared_ptr.hpp>
#include <sigslot.h>

namespace Quorin {

class QelSignalBroadcaster {
public:
    using ObjectIdList = Common::VectorInterface<AbstractModel::ObjectId>;

    // Stand-in decision: the broadcaster lives for the whole process.
    static boost::shared_ptr<QelSignalBroadcaster> GetGlobalBroadcaster();

    // Requests for objects: an object of the model asked, the list, a flag.
    sigslot::signal3<const AbstractModel::ObjectId&, const boost::shared_ptr<ObjectIdList>&, bool> SigObjectsRequested;
    // Objects that a model has made available.
    sigslot::signal1<const ObjectIdList&> SigObjectsAvailable;
};

// Which lists of object identifiers are awaited, process-wide. A list is
// tracked when each of its identifiers is.
class InstantiationTracker {
public:
    void StartTrackingInstances(const Common::VectorInterface<AbstractModel::ObjectId>& ids);
    bool CheckTrackingInstances(const Common::VectorInterface<AbstractModel::ObjectId>& ids) const;
    void StopTrackingInstances(const Common::VectorInterface<AbstractModel::ObjectId>& ids);
};

} // namespace Quorin
