#pragma once

#include <Windows/Mfc.h>

#include <cstdint>

namespace Quorin {

// An object named by its object number, with an index within it (0 for the
// object itself).
struct OIV {
    using Array = CArray<OIV>;

    OIV() = default;
    OIV(std::uint32_t objectNumber, int itemIndex) : oid(objectNumber), index(itemIndex) {}

    std::uint32_t oid = 0;
    int index = 0;
};

} // namespace Quorin
