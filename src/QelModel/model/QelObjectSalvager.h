#pragma once
// Copies the selected part of a model's document into a new document with a
// document object of its own, and tells which source object was the parent of
// each object copied.

#include <AbstractModel/IAbstractModel.h>
#include <AbstractModel/IObjectSalvager.h>

#include <boost/weak_ptr.hpp>

namespace Quorin {
class ChemDoc;
}

namespace QelModel {

class QelObjectSalvager : public ::AbstractModel::IObjectSalvager {
public:
    explicit QelObjectSalvager(const boost::shared_ptr<::AbstractModel::IAbstractModel>& model) : model_(model) {}

    // root must be the tree root of a loaded document whose model has a
    // document object of this module; the parents are those of this
    // salvager's own model. Throws Common::Exception 0x1100001 or, for a root
    // that is not a tree root, 0x1110008; parents is then unchanged.
    boost::shared_ptr<Persistence::IDataObject> SalvageObjects(const ::AbstractModel::ObjectId& root,
                                                               ParentMap& parents) override;

    static void CopyDocumentSettings(const Quorin::ChemDoc& source, Quorin::ChemDoc& target);

private:
    void MapObjectsToParents(const std::set<::AbstractModel::ObjectId>& copied, ParentMap& parents) const;

    boost::weak_ptr<::AbstractModel::IAbstractModel> model_;
};

} // namespace QelModel
