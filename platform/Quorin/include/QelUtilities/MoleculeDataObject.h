#pragma once

#include <boost/shared_ptr.hpp>

namespace Quorin {
class ChemDoc;
}

namespace QelUtilities {

// A document object that holds a molecular document.
class MoleculeDataObject {
public:
    virtual ~MoleculeDataObject() = default;
    virtual boost::shared_ptr<Quorin::ChemDoc> GetMoleculeData() = 0;
    virtual Quorin::ChemDoc& GetChemDoc() = 0;
};

} // namespace QelUtilities
