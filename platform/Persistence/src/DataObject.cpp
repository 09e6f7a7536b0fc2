/*
 * Answers property lookups and model requests for a data object that has no model.
 */
#include <Persistence/DataObject.h>

#include <Common/Exception.h>

namespace Persistence {

boost::any DataObject::GetProperty(const std::wstring& name) const
{
    auto it = properties_.find(name);
    // A name stored with an empty value looks the same as an absent one.
    return it == properties_.end() ? boost::any() : it->second;
}

boost::shared_ptr<AbstractModel::IAbstractModel> DataObject::GetAbstractModel(bool required) const
{
    if (required)
        throw Common::Exception(0x1100001, 0);
    return {};
}

} // namespace Persistence
