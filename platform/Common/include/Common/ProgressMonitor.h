#pragma once
// Progress of a long piece of work, as the host shows it: a title and a total
// at the start, counts as the work advances, an end code, and the user's wish
// to cancel.
//
// Stand-in decisions: the title is wide text; the end's second argument is
// the failure that ended the work, empty when none did. The meaning of the
// codes belongs to the monitor.

#include <Common/Exception.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Common {

class IProgressMonitor {
public:
    virtual ~IProgressMonitor() = default;
    virtual void Begin(const std::wstring& title, std::uint32_t total) = 0;
    virtual void Advance(std::uint32_t count, std::uint32_t detail) = 0;
    virtual void End(int code, const boost::shared_ptr<Exception>& failure) = 0;
    virtual bool IsCancelled() const = 0;
};

} // namespace Common
