#pragma once
// The model of one molecular document: its components, the watched document
// and document object, the command road and the event handling.

#include "DataStorageAbstractModel.h"
#include "QelSignalReceiver.h"

#include <QelModel/IModelHelper.h>

#include <Persistence/DataObject.h>
#include <Quorin/OIV.h>

#include <boost/weak_ptr.hpp>

namespace Quorin {
class ChemDoc;
}

namespace QelModel {

class QelAbstractModel : public DataStorageAbstractModel, public IModelHelper, public QelSignalReceiver {
public:
    explicit QelAbstractModel(::AbstractModel::ModelId id) : DataStorageAbstractModel(id) {}
    ~QelAbstractModel() override;

    // Builds the components in their fixed order; called once, right after
    // construction, with the model's first shared pointer.
    void CreateComponents(const boost::shared_ptr<::AbstractModel::IAbstractModelPrivate>& self);

    boost::shared_ptr<Persistence::IDataObject> GetDataObject() override { return dataObject_.lock(); }
    ::AbstractModel::ObjectId GetRootId() override;
    void SetDataObject(boost::shared_ptr<Persistence::IDataObject> dataObject) override;
    boost::shared_ptr<DataStorage::IProxyObject> GetRootObject(bool required) override;
    virtual void SetModelHelper(boost::shared_ptr<IModelHelper> helper) { helper_ = std::move(helper); }

    std::wstring GetTypeFromId(const ::AbstractModel::ObjectId& id) override;
    void SelectObjects(const std::vector<::AbstractModel::ObjectId>& ids, bool flag) override;
    void DeselectObjects(const std::vector<::AbstractModel::ObjectId>&, bool) override {}
    void HideObjects(const std::vector<::AbstractModel::ObjectId>& ids, bool flag) override;
    void ShowObjects(const std::vector<::AbstractModel::ObjectId>& ids, bool flag) override;
    void InstantiateObject(const ::AbstractModel::ObjectId& id, bool flag) override;
    boost::shared_ptr<boost::any> CalculateProperty(const ::AbstractModel::ObjectId& id, std::uint32_t property) override;
    void CalculateAllProperties(const ::AbstractModel::ObjectId& id,
                                std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>>& properties) override;

    // With a delegate, forwarded to it; otherwise commands run on the watched
    // document and clients are not notified.
    bool ExecuteCommand(Quorin::Command& command, bool first, bool second) override;
    void UpdateClients(long code, long value, const boost::any& data) override;

    void OnObjectsRequested(const ::AbstractModel::ObjectId& id,
                            const boost::shared_ptr<Common::VectorInterface<::AbstractModel::ObjectId>>& ids,
                            bool flag) override;

private:
    // Objects that have become available: the ones this model asked for are
    // reported to the clients, others are instantiated in the document.
    void HandleLoadedObjects(const Common::VectorInterface<::AbstractModel::ObjectId>& ids);
    // The online objects of a request, by object number.
    Quorin::OIV::Array CollectObjects(const std::vector<::AbstractModel::ObjectId>& ids);
    // Runs a command that the model builds itself; its result is not used.
    void Run(Quorin::Command&& command) { ExecuteCommand(command, false, true); }

    boost::weak_ptr<Quorin::ChemDoc> document_;
    boost::shared_ptr<IModelHelper> helper_;
    boost::weak_ptr<Persistence::IDataObject> dataObject_;
    std::int32_t attachCount_ = 0;
};

} // namespace QelModel
