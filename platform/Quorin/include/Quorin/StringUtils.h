#pragma once
// Text helpers of the library.

#include <Windows/Mfc.h>

namespace Quorin {

class StringUtils {
public:
    // True for "true", "yes" and "1", false for "false", "no" and "0", letter
    // case ignored; false, with ok false, for any other text.
    static bool StringToBoolean(const CStringA& text, bool* ok = nullptr);
};

} // namespace Quorin
