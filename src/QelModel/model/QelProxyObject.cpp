/*
 * Answers queries about one object from its loaded tree node or from stored data, depending on
 * whether it is online. Most queries rule out a deleted object first and then let AnswerOnline
 * choose the source. The node is looked up again for each query and not kept here, so an object
 * that has been unloaded gives a null node instead of a stale pointer.
 */
#include "QelProxyObject.h"

#include "ModelLookups.h"
#include "ModuleStatics.h"
#include "CalculatedProperties.h"

#include <Quorin/Molecule.h>

namespace QelModel {

Quorin::TreeNode* QelProxyObject::OnlineNode() const
{
    // One cast from the database's object to the node.
    auto* database = GetObjectPropertyDatabase(GetId(), false);
    // Null stands for a missing database, an object that is not loaded or one that is not a tree
    // node; the callers treat these alike.
    return database ? dynamic_cast<Quorin::TreeNode*>(database->GetOnlineObject(GetId(), nullptr)) : nullptr;
}

std::wstring QelProxyObject::GetType() const
{
    return ProxiedObjectDeleted() ? deletedObjectLabel : GetClassTypeName(GetId());
}

bool QelProxyObject::IsActive() const
{
    // There is no stored answer to ask for here: an offline object that is not deleted counts as
    // active.
    return !ProxiedObjectDeleted() && AnswerOnline(true, [](const Quorin::TreeNode& node) { return node.IsActive(); });
}

bool QelProxyObject::IsSelected() const
{
    // The base class's answer is an argument, so it is computed even when the object is online and
    // the node decides.
    return !ProxiedObjectDeleted()
        && AnswerOnline(ProxyObject::IsSelected(), [](const Quorin::TreeNode& node) { return node.IsSelected(); });
}

bool QelProxyObject::IsSelectable() const
{
    return !ProxiedObjectDeleted()
        && AnswerOnline(ProxyObject::IsSelectable(), [](const Quorin::TreeNode& node) { return node.IsSelectable(); });
}

bool QelProxyObject::IsVisible() const
{
    return AnswerOnline(ProxyObject::IsVisible(), [](const Quorin::TreeNode& node) { return node.IsVisible(); });
}

bool QelProxyObject::IsVisibilityLocked() const
{
    return !ProxiedObjectDeleted() && AnswerOnline(ProxyObject::IsVisibilityLocked(), [](const Quorin::TreeNode& node) {
        // Any nonzero lock value counts as locked.
        return node.IsVisibilityLocked() != 0;
    });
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
    // The state changes before the notices below go out, so that whoever reacts to them finds the
    // object online. The notify flag governs only this call; NotifyObjectInstantiated runs
    // whatever its value.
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
    // A missing node and a node of another kind both give null here, which leaves the list with
    // the stored properties alone.
    if (auto* molecule = dynamic_cast<Quorin::Molecule*>(OnlineNode()))
        AppendCalculatedProperties(*molecule, properties);
}

} // namespace QelModel
