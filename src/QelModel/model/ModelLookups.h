#pragma once
// Lookups from identifiers to text, property databases and online objects.

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <QelModel/ObjectId.h>

#include <cstdint>
#include <string>

namespace Quorin {
class Object;
}

namespace QelModel {

// The text of a string identifier from the process-wide string tables.
std::wstring WStringFromId(std::uint32_t id);

// The property database of the identifier's model, or null.
AbstractModelDatabase::PropertyDatabaseV1* GetObjectPropertyDatabase(const AbstractModel::ObjectId& id, bool create);

// The loaded molecular object of an identifier, or null when it is offline,
// absent or not a molecular-library object.
Quorin::Object* GetOnlineObjectAs(const AbstractModel::ObjectId& id, bool* online);

} // namespace QelModel
