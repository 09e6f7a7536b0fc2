/*
 * Provides one shared broadcaster and counts, per object identifier, how often tracking was
 * started. The counts are shared by all trackers under one mutex, so each start needs a stop with
 * the same identifiers.
 */
#include <Quorin/QelSignalBroadcaster.h>

#include <map>
#include <mutex>

namespace Quorin {

boost::shared_ptr<QelSignalBroadcaster> QelSignalBroadcaster::GetGlobalBroadcaster()
{
    static auto* broadcaster = new boost::shared_ptr<QelSignalBroadcaster>(new QelSignalBroadcaster);
    return *broadcaster;
}

namespace {

struct TrackedInstances {
    std::mutex mutex;
    std::map<AbstractModel::ObjectId, int> counts;
};

TrackedInstances& Tracked()
{
    static auto* tracked = new TrackedInstances;
    return *tracked;
}

} // namespace

void InstantiationTracker::StartTrackingInstances(const Common::VectorInterface<AbstractModel::ObjectId>& ids)
{
    std::lock_guard<std::mutex> guard(Tracked().mutex);
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i)
        ++Tracked().counts[ids.GetAt(i)];
}

// An empty list gives false. Presence in the map is enough, because entries are erased at zero.
bool InstantiationTracker::CheckTrackingInstances(const Common::VectorInterface<AbstractModel::ObjectId>& ids) const
{
    std::lock_guard<std::mutex> guard(Tracked().mutex);
    if (ids.GetSize() == 0)
        return false;
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i)
        if (Tracked().counts.count(ids.GetAt(i)) == 0)
            return false;
    return true;
}

// Started twice and stopped once, an identifier keeps the count 1 and stays tracked; unknown
// identifiers are passed over.
void InstantiationTracker::StopTrackingInstances(const Common::VectorInterface<AbstractModel::ObjectId>& ids)
{
    std::lock_guard<std::mutex> guard(Tracked().mutex);
    for (std::uint32_t i = 0; i < ids.GetSize(); ++i) {
        auto it = Tracked().counts.find(ids.GetAt(i));
        if (it != Tracked().counts.end() && --it->second == 0)
            Tracked().counts.erase(it);
    }
}

} // namespace Quorin
