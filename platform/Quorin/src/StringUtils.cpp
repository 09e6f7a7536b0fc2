// Text helpers of the library.

#include <Quorin/StringUtils.h>

#include <boost/algorithm/string/predicate.hpp>

namespace Quorin {

// Ignores case but not surrounding blanks: "YES" gives true, " yes" is not recognised. Since false
// is also the answer for unknown text, only ok tells them apart.
bool StringUtils::StringToBoolean(const CStringA& text, bool* ok)
{
    const char* value = text.GetString();
    for (const char* word : {"true", "yes", "1", "false", "no", "0"}) {
        if (boost::algorithm::iequals(value, word)) {
            if (ok)
                *ok = true;
            return word[0] == 't' || word[0] == 'y' || word[0] == '1';
        }
    }
    if (ok)
        *ok = false;
    return false;
}

} // namespace Quorin
