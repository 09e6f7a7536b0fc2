/*
 * Copies the tree below a root into a fresh document, then the document-wide settings, and files
 * each copied identifier under its parent. The lookups and the kind check for the root come before
 * the new document is made. The identifiers travel from CopyModelSubset through a local set to
 * MapObjectsToParents, which needs the finished set.
 */
#include "QelObjectSalvager.h"

#include "ModelErrors.h"
#include "ModelLookups.h"

#include <QelModel/QelDataObject.h>

#include <Common/Exception.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>

#include <boost/make_shared.hpp>

namespace QelModel {
namespace {

// The model options of the new document object; a document that exists
// already is not changed by them.
constexpr DataStorage::DataStoragePropertyDatabaseV1::ModelOptions NewDocumentOptions = 3;

} // namespace

boost::shared_ptr<Persistence::IDataObject> QelObjectSalvager::SalvageObjects(const ::AbstractModel::ObjectId& root,
                                                                              ParentMap& parents)
{
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(root.GetModelId(), false);
    // Each step passes a null on to the next, so the one test below covers a missing database, a
    // missing model and a data object of another kind.
    auto sourceModel = database ? database->GetAbstractModel() : nullptr;
    auto dataObject = sourceModel ? boost::dynamic_pointer_cast<QelDataObject>(sourceModel->GetDataObject()) : nullptr;
    auto* rootObject = GetOnlineMolecularObject(root);
    if (!dataObject || !rootObject)
        throw Common::Exception(MissingObject, 0);
    // The copy walks the tree below a tree root, and nothing else.
    auto* treeRoot = dynamic_cast<const Quorin::TreeRoot*>(rootObject);
    if (!treeRoot)
        throw Common::Exception(WrongKind, 0);

    const Quorin::ChemDoc& source = dataObject->GetChemDoc();
    auto document = boost::make_shared<Quorin::ChemDoc>(::AbstractModel::ObjectId(), 0);
    // The data object receives the document while it is still empty; the objects and the settings
    // are then written into that same document.
    auto copy = QelDataObject::Create(Common::URI(true), document, NewDocumentOptions);
    std::set<::AbstractModel::ObjectId> copied;
    Quorin::CopyModelSubset(*treeRoot, *document, copied);
    // This throws before its first insertion when the hierarchy is missing, which keeps the
    // promise that parents is unchanged on failure.
    MapObjectsToParents(copied, parents);
    CopyDocumentSettings(source, *document);
    return copy;
}

void QelObjectSalvager::CopyDocumentSettings(const Quorin::ChemDoc& source, Quorin::ChemDoc& target)
{
    // The options pass through a local object that belongs to no stored object: filled from the
    // source, then written to the target.
    Quorin::DataModelOptions options{::AbstractModel::ObjectId()};
    source.GetOptions(options);
    target.SetOptions(options, true);
    target.SetMatrix(source.GetMatrix(), true);
    target.CopyTableLayout(source);
}

void QelObjectSalvager::MapObjectsToParents(const std::set<::AbstractModel::ObjectId>& copied,
                                            ParentMap& parents) const
{
    // The model is held weakly and may be gone by now; that case ends in the same exception as a
    // missing database or hierarchy table.
    auto model = model_.lock();
    auto* database = model ? AbstractModelDatabase::PropertyDatabaseV1::GetInstance(model->GetId(), false) : nullptr;
    auto* hierarchy = database ? database->GetHierarchyTable() : nullptr;
    if (!hierarchy)
        throw Common::Exception(MissingObject, 0);
    // The index operator makes the entry of a parent at its first child, and entries that the
    // caller already had are extended, not replaced. Two copied objects with the same parent P end
    // up together under P.
    for (const auto& id : copied)
        parents[hierarchy->GetParent(id)].insert(id);
}

} // namespace QelModel
