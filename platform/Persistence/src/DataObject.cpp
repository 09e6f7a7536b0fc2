#include <Persistence/DataObject.h>

namespace Persistence {

boost::any DataObject::GetProperty(const std::wstring& name) const
{
    auto it = properties_.find(name);
    return it == properties_.end() ? boost::any() : it->second;
}

} // namespace Persistence
