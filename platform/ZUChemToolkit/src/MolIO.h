#pragma once

#include <ZUChemAPI/ZUChemAPI.h>

#include <string>

namespace ZUChemToolkit {

// Reads MOL, MOL2 and PDB texts and writes SMILES.
class MolIO final : public iZUMolIO {
 public:
  ~MolIO() override = default;

  int ReadMolecule(char const* text, int length, int format, iZUMolecule* molecule,
                   iZUChemAPIException* exception) override;
  int WriteMolecule(iZUMolecule const* molecule, char const** text, int* length, int format,
                    iZUChemAPIException* exception) override;
  int SetOption(char const* group, char const* option, int value) override;

 private:
  bool canonical_ = false;
  std::string written_;  // the text handed out by WriteMolecule
};

}  // namespace ZUChemToolkit
