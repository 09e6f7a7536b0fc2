#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <DataStorage/ProxyObject.h>

#include <Common/Exception.h>

namespace DataStorage {

StoredObject* ProxyObject::FindStoredObject() const
{
    auto* database = dynamic_cast<DataStoragePropertyDatabaseV1*>(
        AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false));
    return database ? database->FindStored(id_) : nullptr;
}

boost::shared_ptr<AbstractModel::IAbstractModel> ProxyObject::GetModel(bool required) const
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false);
    boost::shared_ptr<AbstractModel::IAbstractModel> model;
    if (database)
        model = database->GetAbstractModel();
    if (!model && required)
        throw Common::Exception(0x1100001, 0);
    return model;
}

std::wstring ProxyObject::GetName() const
{
    auto* stored = FindStoredObject();
    return stored ? stored->name : std::wstring();
}

int ProxyObject::SetName(const std::wstring& name)
{
    auto* stored = FindStoredObject();
    if (!stored)
        return 0;
    stored->name = name;
    return 1;
}

bool ProxyObject::IsSelected() const
{
    auto* stored = FindStoredObject();
    return stored && stored->selected;
}

bool ProxyObject::IsSelectable() const
{
    auto* stored = FindStoredObject();
    return stored && stored->selectable;
}

bool ProxyObject::IsVisible() const
{
    auto* stored = FindStoredObject();
    return stored && stored->visible;
}

bool ProxyObject::IsVisibilityLocked() const
{
    auto* stored = FindStoredObject();
    return stored && stored->visibilityLocked;
}

boost::any ProxyObject::GetProperty(const std::wstring& name) const
{
    auto* stored = FindStoredObject();
    if (!stored)
        return {};
    auto it = stored->properties.find(name);
    return it == stored->properties.end() ? boost::any() : it->second;
}

int ProxyObject::SetProperty(const std::wstring& name, const boost::any& value)
{
    return SetPropertyWithFlags(name, value, 0);
}

int ProxyObject::SetPropertyWithFlags(const std::wstring& name, const boost::any& value, unsigned int)
{
    auto* stored = FindStoredObject();
    if (!stored)
        return 0;
    stored->properties[name] = value;
    return 1;
}

int ProxyObject::RemoveProperty(const std::wstring& name)
{
    auto* stored = FindStoredObject();
    return stored && stored->properties.erase(name) ? 1 : 0;
}

void ProxyObject::GetPropertiesToStore(PropertyList& properties) const
{
    if (auto* stored = FindStoredObject())
        for (const auto& [name, value] : stored->properties)
            properties.emplace_back(name, boost::shared_ptr<boost::any>(new boost::any(value)));
}

} // namespace DataStorage
