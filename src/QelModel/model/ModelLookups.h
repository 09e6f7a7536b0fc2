#pragma once
// Lookups from identifiers to text, property databases and online objects.

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <QelModel/ObjectId.h>

#include <cstdint>
#include <string>

#include <AbstractModel/IAbstractModel.h>
#include <Quorin/Object.h>

namespace Quorin {
class Command;
}

namespace QelModel {

// The text of a string identifier from the process-wide string tables.
std::wstring WStringFromId(std::uint32_t id);

// The property database of the identifier's model, or null.
AbstractModelDatabase::PropertyDatabaseV1* GetObjectPropertyDatabase(const AbstractModel::ObjectId& id, bool create);

// The loaded molecular object of an identifier, or null when it is offline,
// absent or not a molecular-library object.
Quorin::Object* GetOnlineObjectAs(const AbstractModel::ObjectId& id, bool* online);

// The loaded molecular object of an identifier, or null.
Quorin::Base* GetOnlineMolecularObject(const AbstractModel::ObjectId& id);

// The molecular library's type name of the identifier's class type.
std::wstring GetClassTypeName(const AbstractModel::ObjectId& id);

// The class type of a class name in any case, 0 when unknown.
unsigned short FindClassTypeByName(const std::wstring& name);

// Fills oids with the object numbers of one class below the root, as its type
// tracker last recorded them, and answers their number.
int GetTypeTrackerOIDs(Quorin::TreeRoot* root, unsigned short classType, Quorin::OIDArray& oids);

// Runs a command through a model's own command road; false when the model is
// not one of this module's.
bool ExecuteCommandThroughModel(boost::shared_ptr<AbstractModel::IAbstractModel> model, Quorin::Command& command,
                                bool first, bool second);

} // namespace QelModel
