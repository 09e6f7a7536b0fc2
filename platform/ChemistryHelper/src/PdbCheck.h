#pragma once

#include <string>

namespace ChemistryHelper {

// Checks the atom and CONECT records of a PDB text; empty when they are
// whole, else what is wrong. Lines are split as the parser splits them: at a
// line feed, a carriage return or both, a line's first character never
// ending it, so that an empty line is read as one with the line after it;
// an atom, CONECT or ENDMDL record that an empty line would so hide is
// refused. The parser stops at the first NUL byte: a NUL before the end of
// the text is refused, NUL bytes at its very end are read as its end. An
// ATOM or HETATM record must reach the end of its coordinates (column 54), a
// CONECT record must not end inside one of its five-column serial fields
// unless only blanks are there, and every atom that a CONECT record names
// must be in the text. A text may end after any whole record. A fault that
// names a line ends "on line N", the first line being line 1.
std::string FindPdbFault(std::string const& text);

}  // namespace ChemistryHelper
