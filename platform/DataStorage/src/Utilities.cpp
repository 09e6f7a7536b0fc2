/*
 * Looks up one stored property of an object through its model's database, leaving value untouched
 * whenever the answer is false.
 */
#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/Utilities.h>

#include <Common/StringLoader.h>

namespace DataStorage {
namespace Utilities {

bool GetPropertyByName(const AbstractModel::ObjectId& id, const std::wstring& name, boost::any& value)
{
    // The cast gives null for a null instance and for another kind of database alike.
    auto* database = dynamic_cast<DataStoragePropertyDatabaseV1*>(
        AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id.GetModelId(), false));
    const auto* stored = database ? database->FindStored(id) : nullptr;
    if (!stored)
        return false;
    // Tested before the map, so a property stored under this same text is never reached.
    if (name == Common::StringLoader::Instance().GetString(0x1110000)) {
        value = stored->name;
        return true;
    }
    const auto property = stored->properties.find(name);
    if (property == stored->properties.end())
        return false;
    value = property->second;
    return true;
}

} // namespace Utilities
} // namespace DataStorage
