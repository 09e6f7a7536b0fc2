#pragma once
// Documents and their models, as the molecular library makes them.

#include <AbstractModel/IAbstractModel.h>
#include <Quorin/ChemDoc.h>

#include <boost/make_shared.hpp>

namespace QelTesting {

inline boost::shared_ptr<Quorin::ChemDoc> MakeDocument()
{
    return boost::make_shared<Quorin::ChemDoc>();
}

inline AbstractModel::IAbstractModelPrivate& ModelOf(const Quorin::ChemDoc& document)
{
    return *document.GetAbstractModel();
}

} // namespace QelTesting
