#pragma once

#include <string>

namespace ChemistryHelper {

// Checks the first molecule record of a MOL2 text against its counts line,
// and its charge record; empty when the record is consistent, else what is
// wrong with it.
std::string FindMol2Fault(std::string const& text);

}  // namespace ChemistryHelper
