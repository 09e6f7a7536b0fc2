#pragma once

#include <QelModel/ObjectId.h>

#include <boost/any.hpp>

#include <string>

namespace DataStorage {
namespace Utilities {

// Reads one stored property of an object into value; false when the object
// has no stored data or no such property. Stand-in decision: the framework's
// name property (string 0x1110000) answers the stored name as a std::wstring.
bool GetPropertyByName(const AbstractModel::ObjectId& id, const std::wstring& name, boost::any& value);

} // namespace Utilities
} // namespace DataStorage
