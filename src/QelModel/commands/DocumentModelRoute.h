#pragma once
// How a command finds the model of its document: through the tree root's
// proxy object, whose model must be the root's own.

#include <AbstractModel/IAbstractModel.h>

#include <boost/shared_ptr.hpp>

namespace Quorin {
class ChemDoc;
}

namespace QelModel {

// Empty for a null document, one without tree root, a root without property
// database or proxy object, a proxy without model, or a model whose
// identifier is not the root's model.
boost::shared_ptr<AbstractModel::IAbstractModel> GetDocumentModel(const Quorin::ChemDoc* document);

} // namespace QelModel
