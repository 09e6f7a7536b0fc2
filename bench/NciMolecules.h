#pragma once
// The benchmarks' molecules: the NCI set of RDKit's data files, with explicit
// hydrogens and 3D coordinates, as MOL blocks and SD text.

#include <string>
#include <vector>

namespace Bench {

// Every NCI molecule that could be embedded in 3D, as a MOL block; made on
// first use from QEL_NCI_SMILES and kept in QEL_NCI_CACHE, so that later runs
// read the same molecules.
const std::vector<std::string>& NciMolBlocks();

// count MOL blocks, cycling through the set.
std::vector<std::string> NciMolBlocks(std::size_t count);

// The same as one SD text, each record ended by "$$$$".
std::string NciSdText(std::size_t count);

} // namespace Bench
