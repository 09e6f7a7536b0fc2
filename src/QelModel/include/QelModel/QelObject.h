#pragma once
// A value facade over one object of a model: each query asks the loaded
// molecular object first and, when the object is not loaded, its proxy in the
// data storage; structural queries go to the model's hierarchy.

#include <QelModel/Export.h>
#include <QelModel/ObjectId.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace AbstractModel {
class IAbstractModel;
class IObject;
} // namespace AbstractModel
namespace AbstractModelDatabase {
class HierarchicalPropertyTableV1;
}
namespace DataStorage {
class IProxyObject;
}
namespace Quorin {
class DataModelPropertyDatabaseV1;
class Object;
} // namespace Quorin

namespace QelModel {

class QELMODEL_EXPORT QelObject {
public:
    using PropertyList = std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>>;

    // The model is the molecular library's model of the identifier.
    explicit QelObject(const AbstractModel::ObjectId& id);
    QelObject(const AbstractModel::ObjectId& id, const boost::shared_ptr<AbstractModel::IAbstractModel>& model);
    QelObject(const boost::shared_ptr<AbstractModel::IObject>& object,
              const boost::shared_ptr<AbstractModel::IAbstractModel>& model);
    QelObject(const Quorin::Object* object, const boost::shared_ptr<AbstractModel::IAbstractModel>& model);

    static bool CheckObjectType(const AbstractModel::ObjectId& id, unsigned short classType);
    bool CompareObjectId(const AbstractModel::ObjectId& id) const { return id == id_; }
    // With a loaded object, whether number is its object number; without
    // one, whether number is 0.
    bool CompareQelObjectId(unsigned int number) const;
    unsigned short GetClassType() const { return id_.classType; }
    const AbstractModel::ObjectId& GetObjectId() const { return id_; }
    Quorin::Object* GetQelObject() const;
    // The loaded object's number, or 0.
    unsigned int GetQelObjectId() const;
    static unsigned int GetQelObjectId(const AbstractModel::ObjectId& id);
    AbstractModel::ObjectId GetParentId() const;
    // The class name and the common name of the class.
    std::wstring GetType() const;
    std::wstring GetReadableType() const;
    boost::shared_ptr<AbstractModel::IObject> GetObject() const;

    // Moves a loaded object into the data storage; nothing when not loaded.
    void OfflineObject();
    // Loaded: the class or a class it derives from; otherwise the exact class.
    bool IsA(unsigned short classType) const;
    bool IsOffline() const;
    bool IsOnline() const;
    bool IsActive() const;
    bool IsSelected() const;
    bool IsSelectable() const;
    bool IsVisible() const;
    bool IsVisibilityLocked() const;

    // A stored object counts as having children.
    bool HasChildren() const;
    // Scans of the offline-able children.
    bool HasChild(unsigned short classType) const;
    bool HasOfflineChildren() const;
    bool HasSelectedOfflineChild() const;
    // all: every child; otherwise the loaded children.
    unsigned int GetChildCount(bool all) const;
    AbstractModel::ObjectId GetChildId(unsigned int index, bool all) const;
    unsigned int GetChildIndex(bool all) const;
    // Appends the children and returns the list's size.
    unsigned int GetChildren(Common::VectorInterface<AbstractModel::ObjectId>& children, bool all) const;

    // An offline-able object's stored name, even while loaded; another
    // object's label. name is left unchanged when there is none.
    bool GetName(std::wstring& name) const;
    std::wstring GetName() const;
    bool GetProperty(const std::wstring& name, boost::any& value) const;
    // Appends the stored properties of an offline-able object, or the
    // proxy's properties set through SetProperties for another object.
    void GetProperties(PropertyList& properties) const;
    // Sets each pair with a value on the proxy, in order.
    void SetProperties(const PropertyList& properties) const;
    void InstantiateObject(bool flag);

private:
    // The database given at construction while it still exists, else null.
    Quorin::DataModelPropertyDatabaseV1* Database() const;
    AbstractModelDatabase::HierarchicalPropertyTableV1* Hierarchy() const;
    // The hierarchy while the model exists, for the child queries.
    AbstractModelDatabase::HierarchicalPropertyTableV1* LiveHierarchy() const;
    boost::shared_ptr<DataStorage::IProxyObject> Proxy() const;
    // Answers from the loaded tree node, else from the proxy, else false.
    template <class NodeQuery, class ProxyQuery>
    bool Answer(NodeQuery nodeQuery, ProxyQuery proxyQuery) const;
    // Whether a child of the offline-able children matches.
    template <class Match>
    bool ScanOfflineableChildren(Match match) const;

    boost::weak_ptr<AbstractModel::IAbstractModel> model_;
    Quorin::DataModelPropertyDatabaseV1* database_;
    AbstractModel::ObjectId id_;
};

} // namespace QelModel
