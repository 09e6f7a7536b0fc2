/*
 * Turns molecule text into a set of figures computed by the toolkit, with each checked failure
 * raised as an exception. LoadToolkit has to succeed before an Owned object is made. Measure then
 * creates a reader, a calculator and a molecule, reads the text into the molecule and queries it
 * step by step. Toolkit calls signal failure by a zero result and leave the explanation in a
 * Reason. ReadFixture and MolTextFromSmiles supply input text.
 */
#pragma once

#include <ChemistryHelper/MoleculeWriters.h>
#include <ZUChemAPI/ZUChemAPI.h>

#include <GraphMol/SmilesParse/SmilesParse.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace toolkit_test {

// The client's side of the error channel: keeps the last reason.
class Reason final : public iZUChemAPIException {
 public:
  // Copies the text, so the reason outlives the caller's buffer. The pointer must not be null,
  // because a std::string is assigned from it.
  void SetExceptionData(char const* text) override { reason_ = text; }
  char const* GetReason() const override { return reason_.c_str(); }
  std::string const& Text() const { return reason_; }

 private:
  std::string reason_;
};

// One toolkit object made and released through the interface library.
template <typename Interface, int (*Make)(Interface**, iZUChemAPIException*),
          int (*Release)(Interface**, iZUChemAPIException*)>
class Owned {
 public:
  // When Make fails, the throw leaves the object unconstructed, so the destructor does not run and
  // Release is not called.
  Owned() {
    Reason reason;
    if (!Make(&object_, &reason)) throw std::runtime_error("toolkit object not made: " + reason.Text());
  }
  ~Owned() { Release(&object_, nullptr); }
  // A copy would hold the same pointer and release it a second time.
  Owned(Owned const&) = delete;
  Owned& operator=(Owned const&) = delete;

  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }

 private:
  Interface* object_ = nullptr;
};

using MolIO = Owned<iZUMolIO, zuGetZUMolIO, zuDestroyZUMolIO>;
using MolPropCalc = Owned<iZUMolPropCalc, zuGetZUMolPropCalc, zuDestroyZUMolPropCalc>;
using Molecule = Owned<iZUMolecule, zuGetZUMolecule, zuDestroyZUMolecule>;

inline void LoadToolkit() {
  if (!zuLoadZUChemAPILibrary(ZUCHEM_TOOLKIT_PATH)) throw std::runtime_error("toolkit not loaded: " ZUCHEM_TOOLKIT_PATH);
}

inline std::string ReadFixture(std::string const& name) {
  std::ifstream in(std::string(ZUCHEM_FIXTURES_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  // An empty file sets failbit on text, yet str() still returns an empty string.
  text << in.rdbuf();
  return text.str();
}

// MOL text of a molecule given as SMILES, hydrogens implicit, no coordinates.
inline std::string MolTextFromSmiles(std::string const& smiles) {
  // RDKit passes ownership of a raw pointer, which is null when the SMILES cannot be parsed.
  std::unique_ptr<RDKit::RWMol> const molecule(RDKit::SmilesToMol(smiles));
  if (!molecule) throw std::runtime_error("bad SMILES " + smiles);
  return ChemistryHelper::MolBlockText(*molecule);
}

// Everything the toolkit tells about one molecule.
struct Figures {
  int atoms = 0;
  int netFormalCharge = 0;
  std::string canonicalSmiles, formula, composition;
  double weight = 0, mass = 0, volume = 0, netPartialCharge = 0;
};

// Reads the text and asks the toolkit for every figure; throws with the
// toolkit's reason when any step fails.
inline Figures Measure(std::string const& text, int format) {
  // Destruction runs in reverse, so the molecule is released before the calculator and the reader,
  // also when a check throws.
  MolIO io;
  MolPropCalc calc;
  Molecule molecule;
  Reason reason;
  // The toolkit call is evaluated as the argument, so reason is already filled when this body
  // runs.
  auto check = [&](int result) {
    if (!result) throw std::runtime_error(reason.Text());
  };
  io->SetOption("SmilesWriter", "Canonical", 1);
  check(io->ReadMolecule(text.data(), static_cast<int>(text.size()), format, molecule.get(), &reason));

  Figures figures;
  char const* out = nullptr;
  int length = 0;
  check(io->WriteMolecule(molecule.get(), &out, &length, ZUMolFormatSmiles, &reason));
  // Both out and length are reused by the later text calls, so each result is copied before the
  // next call.
  figures.canonicalSmiles.assign(out, length);
  check(calc->CalculateFormula(molecule.get(), 1, &out, &length, &reason));
  figures.formula = out;
  check(calc->CalculateComposition(molecule.get(), &out, &length, &reason));
  figures.composition = out;
  check(calc->CalculateWeight(molecule.get(), &figures.weight, &reason));
  check(calc->CalculateMass(molecule.get(), &figures.mass, &reason));
  check(calc->CalculateVolume(molecule.get(), &figures.volume, &reason));
  check(calc->CalculateNetPartialCharge(molecule.get(), &figures.netPartialCharge, &reason));
  figures.atoms = molecule->GetAtomCount();
  // Charges are summed with their signs: +1 and -1 on two atoms give 0.
  for (int atom = 0; atom < figures.atoms; ++atom) figures.netFormalCharge += molecule->GetAtomFormalCharge(atom);
  return figures;
}

}  // namespace toolkit_test
