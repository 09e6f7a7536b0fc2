#pragma once
// Operations of the molecular library on whole documents and their objects.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/DataBuffer.h>
#include <QelModel/ObjectId.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <string>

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
// offline-able, not below a tree root, or whose tree the native form does not
// read back as it is. Stand-in decisions: before any record is made or
// changed and before anything is freed, the form is written, read back as a
// tree of its own and compared with the object (WriteVerifiedNativeObject);
// when it does not read, or differs, the object stays loaded and its record,
// if any, as it was. The stored data are the object's label as name, its
// selection, visibility and visibility lock, its parent's identifier, and its
// native form ("qvx", with the objects below it and the user properties of
// all of them) as its stored form, so that instantiating loads it again; a
// colour that the record held is dropped, as the tree holds the object's own,
// and the record takes the value of each of the object's user properties from
// the tree, with the record flags that the object's flags make (as its
// database lists them), so that a value the record held while the object was
// loaded does not replace the tree's at the next load, and the proxy of the
// stored object answers the tree's.
// The object and the loaded objects below it leave the document, each tree
// node raising TreeNode event 4 before anything is freed, as on deletion; the
// records kept for the loaded objects below go with them (database key,
// stored figures, property flags), as the tree holds those objects, which
// load again under new identifiers. A stored child that is not loaded keeps
// its record and its parent.
bool OfflineObject(Object* object);

// Stores a new molecule in the document's data storage, not loaded: a fresh
// offline-able identifier whose record has the name and the stored form
// (format and bytes, which are not checked).
AbstractModel::ObjectId StoreMolecule(ChemDoc& document, const std::string& name, const std::string& format,
                                      const boost::shared_ptr<Common::DataBuffer>& data);

// Appends the offline-able objects below the root, loaded or stored, that
// the selection holds, each before its children in hierarchy order, and
// answers how many it appended.
std::uint32_t GetSelectedOfflineObjectIds(const AbstractModel::ObjectId& root,
                                          Common::VectorInterface<AbstractModel::ObjectId>& ids);

// The model of an identifier's model, or empty.
boost::shared_ptr<AbstractModel::IAbstractModelPrivate> GetAbstractModel(const AbstractModel::ObjectId& id);

} // namespace Quorin
