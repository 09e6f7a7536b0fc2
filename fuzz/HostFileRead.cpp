// Reads outside bytes as the stand-in host reads a MOL or SD file: every
// record is either shown through the module's model or reported, and the
// answer is one of the host's exit statuses.

#include "MoleculeReport.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        QelHost::ShowMolecules("input.sdf", std::string(reinterpret_cast<const char*>(data), size), out, err);
    // 0: all shown, nothing reported; 1: some of each; 2: something reported.
    const bool shown = !out.str().empty();
    const bool reported = !err.str().empty();
    if (status == 0 ? !shown || reported : status == 1 ? !shown || !reported : status != 2 || !reported)
        std::abort();
    return 0;
}
