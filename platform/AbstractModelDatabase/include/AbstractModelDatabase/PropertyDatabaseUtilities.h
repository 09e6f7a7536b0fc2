#pragma once
// Walks over a model's hierarchy that collect the offline-able objects below a
// root, and the filters that choose among them.
//
// Stand-in decisions: a filter answers one code per object met below the root:
// TakeAndDescend (1) lists the object, when it is offline-able, and walks its
// children; SkipAndDescend (2) walks its children without listing it; any
// other answer skips the object and everything below it. No filter here reads
// an object's stored record: they decide from the identifier alone. A walk
// runs depth-first from the root's children, each object before its children,
// in the hierarchy's order (loaded and stored objects alike), under a read
// locker on the database; it lists nothing when the root's model has no
// property database or hierarchy. With a second list, the loaded objects go to
// the first list and the stored ones to the second; without, all go to the
// first.

#include <QelModel/ObjectId.h>
#include <QelModel/ObjectIdVector.h>

#include <cstdint>

namespace AbstractModelDatabase {

class ObjectFilter {
public:
    enum Code : int { TakeAndDescend = 1, SkipAndDescend = 2 };

    virtual ~ObjectFilter() = default;
    virtual int Filter(const AbstractModel::ObjectId& id) const = 0;
};

// Takes the objects of one class type, and walks through every other.
class ObjectTypeFilter : public ObjectFilter {
public:
    explicit ObjectTypeFilter(std::uint16_t classType) : classType_(classType) {}
    int Filter(const AbstractModel::ObjectId& id) const override
    {
        return id.classType == classType_ ? TakeAndDescend : SkipAndDescend;
    }

private:
    std::uint16_t classType_;
};

// Answers what the given filter answers, from the identifier only. The filter
// must outlive this one.
class FilterWithoutObjectRecord : public ObjectFilter {
public:
    explicit FilterWithoutObjectRecord(const ObjectFilter& filter) : filter_(filter) {}
    int Filter(const AbstractModel::ObjectId& id) const override { return filter_.Filter(id); }

private:
    const ObjectFilter& filter_;
};

class PropertyDatabaseUtilities {
public:
    using IdList = Common::VectorInterface<AbstractModel::ObjectId>;

    // Appends the offline-able objects below root that the filter takes (all
    // without a filter); answers how many were appended.
    static std::uint32_t GetOfflineables(const AbstractModel::ObjectId& root, IdList& objects,
                                         const ObjectFilter* filter, IdList* storedObjects);
    // The same walk, with the arguments in the other order.
    static std::uint32_t GetOfflineablesOptimized(const AbstractModel::ObjectId& root, IdList& objects,
                                                  IdList* storedObjects, const ObjectFilter& filter);
};

} // namespace AbstractModelDatabase
