#pragma once

#include <ChemistryHelper/Export.h>

#include <string>
#include <utility>
#include <vector>

namespace ChemistryHelper {

// One SD record written by RDKit's SD writer: an empty molecule carrying the
// data items in the order given, ending with "$$$$".
CHEMISTRYHELPER_EXPORT std::string SdRecordText(std::vector<std::pair<std::string, std::string>> const& dataItems);

}  // namespace ChemistryHelper
