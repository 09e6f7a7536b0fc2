// Feeds arbitrary bytes to the molecular library's SD import, which splits the
// text in place into records: every record gives a molecule or a reported
// failure, and nothing crashes.

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Quorin::ChemDoc document;
  auto const imported = Quorin::ImportMolecules(document, std::string_view(reinterpret_cast<char const*>(data), size));
  for (auto const* molecule : imported.molecules)
    if (!molecule) __builtin_trap();
  return 0;
}
