#pragma once
// Windows thread identifiers.

#include <cstdint>

using DWORD = std::uint32_t;

// Stand-in decision: identifiers are handed out from 1 in the order in which
// threads first ask, and are not reused while the process runs.
DWORD GetCurrentThreadId();
