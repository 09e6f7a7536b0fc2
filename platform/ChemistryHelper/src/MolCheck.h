#pragma once

#include <string>
#include <string_view>

namespace ChemistryHelper {

// Checks the atom and bond counts of a MOL text, those of the V2000 counts
// line or of the V3000 COUNTS line, against the lines after them: the parser
// sizes its arrays from the counts before it reads an atom, and every atom
// and every bond takes a line at least. Empty when the lines can hold the
// counts, else why not, ending "on line N" with the line of the counts
// numbered from the text's first line, as the parser numbers lines. Counts
// are read as the parser reads them; what it would refuse anyway is left to
// it.
std::string FindMolFault(std::string_view text);

}  // namespace ChemistryHelper
