#pragma once
// The module's proxy object: answers from the loaded molecular object while
// the object is online and from the stored data while it is offline.

#include <DataStorage/ProxyObject.h>
#include <Quorin/Object.h>

namespace QelModel {

class QelProxyObject : public DataStorage::ProxyObject {
public:
    explicit QelProxyObject(const ::AbstractModel::ObjectId& id) : ProxyObject(id) {}

    std::wstring GetType() const override;
    bool IsActive() const override;
    bool IsSelected() const override;
    bool IsSelectable() const override;
    bool IsVisible() const override;
    bool IsVisibilityLocked() const override;
    // Forces the object online, whatever is asked, and tells the molecule.
    void SetOnline(bool notify) override;
    // The stored properties, and for a loaded molecule its eight calculated
    // properties after them.
    void GetPropertiesToStore(DataStorage::PropertyList& properties) const override;
    // The molecular object number of the loaded object, 0 without one.
    virtual std::uint32_t GetQelObjectId() const;

private:
    Quorin::TreeNode* OnlineNode() const;
    // The stored answer while offline; online, the loaded node's answer, or
    // false when the node can no longer be found.
    template <class Query>
    bool AnswerOnline(bool offlineAnswer, Query query) const
    {
        if (!IsOnline())
            return offlineAnswer;
        auto* node = OnlineNode();
        return node && query(*node);
    }
};

} // namespace QelModel
