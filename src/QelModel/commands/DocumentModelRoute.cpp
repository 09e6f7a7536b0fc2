// The route from a document to its model.

#include "DocumentModelRoute.h"

#include <Quorin/ChemDoc.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

namespace QelModel {

boost::shared_ptr<AbstractModel::IAbstractModel> GetDocumentModel(const Quorin::ChemDoc* document)
{
    const auto* root = document ? document->GetTreeRoot() : nullptr;
    if (!root)
        return nullptr;
    const auto rootId = root->GetId();
    // The database is found by the model's identifier alone, the proxy by the root's full
    // identifier.
    auto* database = Quorin::DataModelPropertyDatabaseV1::GetInstance(rootId.GetModelId(), false);
    auto proxy = database ? database->GetProxyObject(rootId, true) : nullptr;
    auto model = proxy ? proxy->GetModel(false) : nullptr;
    // A model with a different identifier becomes an empty pointer too, so callers have a single
    // failure to test for.
    return model && model->GetId() == rootId.GetModelId() ? model : nullptr;
}

} // namespace QelModel
