// Reads an atom's element and first-conformer position from a molecule.

#include <ChemistryHelper/AtomRecord.h>

#include <GraphMol/Atom.h>
#include <GraphMol/Conformer.h>

namespace ChemistryHelper {

bool GetAtomRecord(RDKit::ROMol const& molecule, unsigned int index, AtomRecord& record)
{
    // Checked before anything is written, so an index past the last atom leaves the record as it
    // was.
    if (index >= molecule.getNumAtoms())
        return false;
    record.element = molecule.getAtomWithIdx(index)->getSymbol();
    if (molecule.getNumConformers() > 0) {
        const auto& position = molecule.getConformer().getAtomPos(index);
        record.x = position.x;
        record.y = position.y;
        record.z = position.z;
    } else {
        // Zeros overwrite whatever the record held; true is still returned, so the caller can't
        // tell them from an atom at the origin.
        record.x = record.y = record.z = 0;
    }
    return true;
}

} // namespace ChemistryHelper
