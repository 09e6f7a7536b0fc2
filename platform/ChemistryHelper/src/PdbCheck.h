#pragma once

#include <string>

namespace ChemistryHelper {

// Checks the atom and CONECT records of a PDB text; empty when they are
// whole, else what is wrong. An ATOM or HETATM record must reach the end of
// its coordinates (column 54), a CONECT record must not end inside one of
// its five-column serial fields unless only blanks are there, and every atom
// that a CONECT record names must be in the text. A text may end after any
// whole record. The fault of a cut CONECT record ends "on line N", the first
// line being line 1.
std::string FindPdbFault(std::string const& text);

}  // namespace ChemistryHelper
