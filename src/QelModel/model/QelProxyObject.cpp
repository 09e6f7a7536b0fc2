#include "QelProxyObject.h"

#include "ModelLookups.h"
#include "ModuleStatics.h"
#include "PropertyStoreList.h"

#include <Quorin/Molecule.h>

namespace QelModel {

Quorin::TreeNode* QelProxyObject::OnlineNode() const
{
    return dynamic_cast<Quorin::TreeNode*>(GetOnlineMolecularObject(GetId()));
}

std::wstring QelProxyObject::GetType() const
{
    return ProxiedObjectDeleted() ? deletedObjectLabel : GetClassTypeName(GetId());
}

bool QelProxyObject::IsActive() const
{
    if (ProxiedObjectDeleted())
        return false;
    if (!IsOnline())
        return true;
    auto* node = OnlineNode();
    return node && node->IsActive();
}

bool QelProxyObject::IsSelected() const
{
    if (ProxiedObjectDeleted())
        return false;
    if (!IsOnline())
        return ProxyObject::IsSelected();
    auto* node = OnlineNode();
    return node && node->IsSelected();
}

bool QelProxyObject::IsSelectable() const
{
    if (ProxiedObjectDeleted())
        return false;
    if (!IsOnline())
        return ProxyObject::IsSelectable();
    auto* node = OnlineNode();
    return node && node->IsSelectable();
}

bool QelProxyObject::IsVisible() const
{
    if (!IsOnline())
        return ProxyObject::IsVisible();
    auto* node = OnlineNode();
    return node && node->IsVisible();
}

bool QelProxyObject::IsVisibilityLocked() const
{
    if (ProxiedObjectDeleted())
        return false;
    if (!IsOnline())
        return ProxyObject::IsVisibilityLocked();
    auto* node = OnlineNode();
    return node && node->IsVisibilityLocked() != 0;
}

std::uint32_t QelProxyObject::GetQelObjectId() const
{
    if (ProxiedObjectDeleted() || !IsOnline())
        return 0;
    auto* node = OnlineNode();
    return node ? node->GetOID() : 0;
}

void QelProxyObject::SetOnline(bool notify)
{
    SetIsOnline(true, notify);
    auto* node = OnlineNode();
    if (node && node->IsA(Quorin::Molecule::classType))
        node->NotifyOfflineableModified();
    NotifyObjectInstantiated();
}

void QelProxyObject::GetPropertiesToStore(DataStorage::PropertyList& properties) const
{
    ProxyObject::GetPropertiesToStore(properties);
    if (!IsOnline())
        return;
    if (auto* molecule = dynamic_cast<Quorin::Molecule*>(OnlineNode()))
        AppendCalculatedProperties(*molecule, properties);
}

} // namespace QelModel
