#pragma once
// Objects named by their positions below a document's tree root, as commands
// keep their targets.
//
// Stand-in decision: a position holds the object's identifier; it resolves
// below a root when the identifier belongs to the root's model and the
// model's hierarchy places it below a parent (a loaded object in the tree,
// or a stored one). Resolving looks the object up; it does not walk the tree.

#include <QelModel/ObjectId.h>

#include <cstdint>
#include <vector>

namespace AbstractModelDatabase {

class TreePositionCollection {
public:
    TreePositionCollection() = default;
    explicit TreePositionCollection(const AbstractModel::ObjectId& id) : ids_{id} {}
    explicit TreePositionCollection(const std::vector<AbstractModel::ObjectId>& ids) : ids_(ids) {}

    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(ids_.size()); }
    // The identifier at a position when the root's model knows it; the null
    // identifier otherwise, and for a position outside the collection.
    AbstractModel::ObjectId GetAbstractModelObjectId(const AbstractModel::ObjectId& root, std::uint32_t position) const;
    void Add(const AbstractModel::ObjectId& id) { ids_.push_back(id); }

private:
    std::vector<AbstractModel::ObjectId> ids_;
};

} // namespace AbstractModelDatabase
