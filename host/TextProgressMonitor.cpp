// The progress of the host's phases, the calculation's text progress monitor
// and the interrupt that cancels the calculation.

#include "TextProgressMonitor.h"

#include <Common/Strings.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace QelHost {
namespace {

// Set to 1 by the signal handler and not cleared again, so an interrupt caught once cancels later
// calculations in the process too. A handler may safely write only a type like this one.
volatile std::sig_atomic_t interrupted = 0;

} // namespace

InterruptCatcher::InterruptCatcher() : earlier_(std::signal(SIGINT, [](int) { interrupted = 1; })) {}

InterruptCatcher::~InterruptCatcher()
{
    // SIG_ERR means the constructor's call failed and installed nothing, so there is no earlier
    // handler to put back.
    if (earlier_ != SIG_ERR)
        std::signal(SIGINT, earlier_);
}

bool InterruptCatcher::Interrupted() { return interrupted != 0; }

InterruptSwitch InterruptSwitch::FromEnvironment()
{
    InterruptSwitch result;
    const char* setting = std::getenv("QELHOST_INTERRUPT");
    const std::string text = setting ? setting : "";
    if (text == "after")
        result.afterCalculation = true;
    else if (text.rfind("poll:", 0) == 0)
        result.atPoll = std::strtoul(text.c_str() + 5, nullptr, 10);
    return result;
}

void PhaseProgress::Report(std::uint64_t done, std::uint64_t total)
{
    constexpr std::uint64_t step = 1000;
    if (total <= step || done == shown_ || (done % step != 0 && done != total))
        return;
    std::cerr << "  " << phase_ << ": " << done << " of " << total << "\n";
    shown_ = done;
}

void TextProgressMonitor::Begin(const std::wstring& title, std::uint32_t total)
{
    total_ = total;
    std::cout << Common::ToSString(title) << ": " << total << " objects\n";
}

void TextProgressMonitor::Advance(std::uint32_t count, std::uint32_t)
{
    done_ += count;
    progress_.Report(done_, total_);
}

// The calculation ends every run with the same code, a cancelled one too:
// the host says itself how the calculation ended. A run that was not
// cancelled went through every object, the last ones since the last advance.
void TextProgressMonitor::End(int, const boost::shared_ptr<Common::Exception>&)
{
    if (!interrupted)
        progress_.Report(total_, total_);
}

bool TextProgressMonitor::IsCancelled() const
{
    // The count rises before the comparison: "poll:1" fires at the first poll, and the default 0
    // matches none. The handler runs before raise returns, so this same poll already reports the
    // cancellation.
    if (++polls_ == interruptAtPoll_)
        std::raise(SIGINT);
    return interrupted != 0;
}

} // namespace QelHost
