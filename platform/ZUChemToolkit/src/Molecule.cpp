#include "Molecule.h"

#include "Guard.h"

#include <ChemistryHelper/MoleculeFigures.h>

namespace ZUChemToolkit {

int Molecule::GetAtomCount() const { return molecule_ ? ChemistryHelper::AtomCount(*molecule_) : 0; }

// Implicit hydrogens follow the atoms of the graph and carry no charge.
int Molecule::GetAtomFormalCharge(int atomIndex) const {
  if (!molecule_ || atomIndex < 0 || static_cast<unsigned>(atomIndex) >= molecule_->getNumAtoms()) return 0;
  return molecule_->getAtomWithIdx(atomIndex)->getFormalCharge();
}

namespace {

// Casts to the toolkit's own molecule, with or without const.
template <typename Own, typename Interface>
Own& Checked(Interface* molecule) {
  auto* own = dynamic_cast<Own*>(molecule);
  if (!own) throw Failure(molecule ? "The molecule was not made by this toolkit" : "No molecule was given");
  return *own;
}

}  // namespace

Molecule& Molecule::Of(iZUMolecule* molecule) { return Checked<Molecule>(molecule); }

RDKit::ROMol const& Molecule::ReadInto(iZUMolecule const* molecule) {
  Molecule const& own = Checked<Molecule const>(molecule);
  if (!own.molecule_) throw Failure("The molecule is empty: no text has been read into it");
  return *own.molecule_;
}

}  // namespace ZUChemToolkit
