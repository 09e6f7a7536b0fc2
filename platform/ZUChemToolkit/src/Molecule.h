#pragma once

#include <ZUChemAPI/ZUChemAPI.h>

#include <GraphMol/RWMol.h>

#include <memory>

namespace ZUChemToolkit {

// The toolkit's molecule: an RDKit molecule once one has been read.
class Molecule final : public iZUMolecule {
 public:
  ~Molecule() override = default;

  int GetAtomCount() const override;
  int GetAtomFormalCharge(int atomIndex) const override;

  void Replace(std::unique_ptr<RDKit::RWMol> molecule) { molecule_ = std::move(molecule); }

  // The toolkit's own molecule behind an interface pointer; throws Failure
  // for a null pointer or an object of another library.
  static Molecule& Of(iZUMolecule* molecule);
  // The molecule read into it; throws Failure when nothing has been read.
  static RDKit::ROMol const& ReadInto(iZUMolecule const* molecule);

 private:
  std::unique_ptr<RDKit::RWMol> molecule_;
};

}  // namespace ZUChemToolkit
