#pragma once
// Operations of the molecular library on whole documents and their objects.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/ObjectId.h>

#include <boost/shared_ptr.hpp>

#include <set>

namespace Quorin {

class ChemDoc;
class Object;
class TreeRoot;

// Copies a subset of the tree below root into target, under target's tree
// root, and adds the identifiers of the objects copied, as they are in the
// source, to copied. Stand-in decision: the subset is every selected object
// below root with its whole subtree; copies get fresh object numbers, keep
// labels, visibility, colours and user properties, and start unselected.
void CopyModelSubset(const TreeRoot& root, ChemDoc& target, std::set<AbstractModel::ObjectId>& copied);

// Moves a loaded offline-able object into its model's data storage and out of
// its document; false, with nothing changed, for an object that is not
// offline-able or not below a tree root. Stand-in decision: the stored data
// are the object's label as name, its selection and visibility, and for a
// molecule its MOL text as "MolText", so that instantiating loads it again;
// loaded objects below it are dropped.
bool OfflineObject(Object* object);

// The model of an identifier's model, or empty.
boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModel(const AbstractModel::ObjectId& id);

} // namespace Quorin
