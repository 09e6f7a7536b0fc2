// The walk that collects the offline-able objects below a root.

#include <AbstractModelDatabase/PropertyDatabaseUtilities.h>
#include <AbstractModelDatabase/PropertyDatabaseV1.h>

#include <vector>

namespace AbstractModelDatabase {

// Collects offline-able objects below a root by a depth-first walk that keeps its own stack
// instead of recursing, so a deep hierarchy does not use up the call stack. The hierarchy supplies
// the child lists, the filter decides on each object, and the database tells loaded objects from
// stored ones.
std::uint32_t PropertyDatabaseUtilities::GetOfflineables(const AbstractModel::ObjectId& root, IdList& objects,
                                                         const ObjectFilter* filter, IdList* storedObjects)
{
    auto* database = PropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    auto* hierarchy = database ? database->GetGenericHierarchyTable() : nullptr;
    if (!hierarchy)
        return 0;
    DatabaseLocker locker(*database, 0);
    constexpr auto everyChild = HierarchicalPropertyTableV1::Offlineable | HierarchicalPropertyTableV1::Other;
    std::uint32_t appended = 0;
    // Parents whose children are still to be walked, each with the position
    // of the next child; the kept child lists stay valid under the locker.
    std::vector<std::pair<const HierarchicalPropertyTableV1::ChildTable*, std::uint32_t>> pending;
    if (const auto* children = hierarchy->GetConstChildTable(root, everyChild))
        pending.emplace_back(children, 0);
    while (!pending.empty()) {
        // Bound by reference, so that next++ below advances the entry on the stack. Neither name
        // may be used after the emplace_back at the end of the loop, which can move the entries.
        auto& [children, next] = pending.back();
        if (next == children->GetSize()) {
            pending.pop_back();
            continue;
        }
        const auto id = children->GetAt(next++);
        const int code = filter ? filter->Filter(id) : ObjectFilter::TakeAndDescend;
        if (code == ObjectFilter::TakeAndDescend && id.IsOfflineable()) {
            // Without a second list the database is not asked, and the object goes to the first
            // list.
            const bool stored = storedObjects && !database->GetOnlineObject(id, nullptr);
            (stored ? *storedObjects : objects).Append(id);
            ++appended;
        }
        // An object that is taken but not offline-able is left out of the lists, yet its children
        // are still walked.
        if (code == ObjectFilter::TakeAndDescend || code == ObjectFilter::SkipAndDescend)
            if (const auto* grandchildren = hierarchy->GetConstChildTable(id, everyChild))
                pending.emplace_back(grandchildren, 0);
    }
    return appended;
}

std::uint32_t PropertyDatabaseUtilities::GetOfflineablesOptimized(const AbstractModel::ObjectId& root, IdList& objects,
                                                                  IdList* storedObjects, const ObjectFilter& filter)
{
    return GetOfflineables(root, objects, &filter, storedObjects);
}

} // namespace AbstractModelDatabase
