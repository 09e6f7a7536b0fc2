#pragma once
// The model of one molecular document: its components, the watched document
// and document object, the command road and the event handling.

#include "DataStorageAbstractModel.h"
#include "QelSignalReceiver.h"

#include <QelModel/IModelHelper.h>

#include <Persistence/DataObject.h>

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

    void OnObjectsRequested(const ::AbstractModel::ObjectId& id,
                            const boost::shared_ptr<Common::VectorInterface<::AbstractModel::ObjectId>>& ids,
                            bool flag) override;

private:
    boost::weak_ptr<Quorin::ChemDoc> document_;
    boost::shared_ptr<IModelHelper> helper_;
    boost::weak_ptr<Persistence::IDataObject> dataObject_;
    std::int32_t attachCount_ = 0;
};

} // namespace QelModel
