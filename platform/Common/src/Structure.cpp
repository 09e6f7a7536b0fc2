// The structure provider's out-of-line destructor, which anchors its type.

#include <Common/Structure.h>

namespace Common {

StructureProvider::~StructureProvider() = default;

} // namespace Common
