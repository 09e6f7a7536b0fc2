#pragma once
// Which offline-able objects of a document a command acts on: all of them, the
// selected ones, one identifier or a list.
//
// Stand-in decisions: an object is of a class when its class type is that
// class type exactly (a derived class does not count), as the identifiers
// carry it. By scope, the objects come in the order of the model's hierarchy
// walk; given identifiers keep their order and repeats.

#include <Quorin/Object.h>
#include <QelModel/ObjectId.h>

#include <vector>

namespace Quorin_Commands {

class OfflineablesHelper {
public:
    enum Scope { All, Selected };

    explicit OfflineablesHelper(Scope scope) : scope_(scope), byScope_(true) {}
    explicit OfflineablesHelper(const AbstractModel::ObjectId& id) : ids_{id} {}
    explicit OfflineablesHelper(const std::vector<AbstractModel::ObjectId>& ids) : ids_(ids) {}

    // Replaces ids with the objects of the class in the root's model and
    // answers their count: by scope, its offline-able objects, loaded or
    // stored (with Selected, those its selection holds); otherwise the given
    // identifiers of the class that the model knows.
    unsigned int GetObjects(const Quorin::TreeRoot* root, Quorin::ClassType classType,
                            std::vector<AbstractModel::ObjectId>& ids) const;

    bool IsByScope() const { return byScope_; }
    Scope GetScope() const { return scope_; }
    const std::vector<AbstractModel::ObjectId>& GetIds() const { return ids_; }

private:
    Scope scope_ = All;
    bool byScope_ = false;
    std::vector<AbstractModel::ObjectId> ids_;
};

} // namespace Quorin_Commands
