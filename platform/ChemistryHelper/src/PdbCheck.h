#pragma once

#include <string>

namespace ChemistryHelper {

// Checks the atom and CONECT records of a PDB text; empty when they are
// whole, else what is wrong. An ATOM or HETATM record must reach the end of
// its coordinates (column 54), and every atom that a CONECT record names
// must be in the text. A text may end after any whole record.
std::string FindPdbFault(std::string const& text);

}  // namespace ChemistryHelper
