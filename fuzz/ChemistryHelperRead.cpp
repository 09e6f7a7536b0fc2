// Feeds outside bytes to the chemistry helper's molecule reader: the first
// byte picks MOL, MOL2 or PDB (its value modulo 3), the rest is the text. The
// reader must give a molecule or a reason, and never crash.

#include <ChemistryHelper/MoleculeReader.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr ChemistryHelper::MoleculeFormat formats[] = {ChemistryHelper::MoleculeFormat::Mol,
                                                         ChemistryHelper::MoleculeFormat::Mol2,
                                                         ChemistryHelper::MoleculeFormat::Pdb};
  std::string_view const text(reinterpret_cast<char const*>(data + 1), size - 1);
  ChemistryHelper::ReadResult const read = ChemistryHelper::ReadMolecule(text, formats[data[0] % 3]);
  if (!read.molecule && read.failure.empty()) __builtin_trap();
  return 0;
}
