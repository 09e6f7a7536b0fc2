#pragma once

#include <cstddef>
#include <functional>

namespace ChemistryHelper {

// Runs work on a thread of its own with a stack of stackBytes and waits for
// it; what work throws is thrown again here. Throws std::system_error when
// no such thread can be started, as when the memory for its stack cannot be
// had.
void RunOnOwnStack(std::size_t stackBytes, std::function<void()> const& work);

}  // namespace ChemistryHelper
