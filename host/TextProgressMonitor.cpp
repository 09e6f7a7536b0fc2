// The calculation's text progress monitor and the interrupt that cancels it.

#include "TextProgressMonitor.h"

#include <Common/Strings.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace QelHost {
namespace {

volatile std::sig_atomic_t interrupted = 0;

} // namespace

InterruptCatcher::InterruptCatcher() : earlier_(std::signal(SIGINT, [](int) { interrupted = 1; })) {}

InterruptCatcher::~InterruptCatcher()
{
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

void TextProgressMonitor::Begin(const std::wstring& title, std::uint32_t total)
{
    total_ = total;
    std::cout << Common::ToSString(title) << ": " << total << " objects\n";
}

void TextProgressMonitor::Advance(std::uint32_t count, std::uint32_t)
{
    done_ += count;
    std::cerr << "  " << done_ << " of " << total_ << "\n";
}

// The calculation ends every run with the same code, a cancelled one too:
// the host says itself how the calculation ended.
void TextProgressMonitor::End(int, const boost::shared_ptr<Common::Exception>&) {}

bool TextProgressMonitor::IsCancelled() const
{
    if (++polls_ == interruptAtPoll_)
        std::raise(SIGINT);
    return interrupted != 0;
}

} // namespace QelHost
