#pragma once
// The error codes that the module throws with Common::Exception.

#include <Common/Exception.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace QelModel {

// A required model, component or object is missing.
constexpr std::uint32_t MissingObject = 0x1100001;
// An object is not of the kind expected.
constexpr std::uint32_t WrongKind = 0x1110008;

// The pointer, or MissingObject thrown when it is empty and required.
template <class T>
boost::shared_ptr<T> RequirePresent(boost::shared_ptr<T> pointer, bool required)
{
    if (!pointer && required)
        throw Common::Exception(MissingObject, 0);
    return pointer;
}

} // namespace QelModel
