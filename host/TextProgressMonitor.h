#pragma once
// The progress of the host's phases and the calculation's text progress
// monitor, with the interrupt that cancels the calculation and the host
// tests' switch that raises one.

#include <Common/ProgressMonitor.h>

#include <cstdint>
#include <string>

namespace QelHost {

// Catches interrupts while it lives, so that one cancels the calculation;
// the handler met before comes back afterwards.
class InterruptCatcher {
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // Whether an interrupt was caught.
    static bool Interrupted();

private:
    void (*earlier_)(int);
};

// The host tests press Ctrl-C at a known moment: QELHOST_INTERRUPT "poll:K"
// raises an interrupt at the monitor's K-th poll, "after" once the
// calculation has ended.
struct InterruptSwitch {
    unsigned long atPoll = 0;
    bool afterCalculation = false;

    static InterruptSwitch FromEnvironment();
};

// The progress of one phase of the host's work on the error stream, as
// "  PHASE: N of M", every 1,000 items and once at the end; a phase of 1,000
// items or fewer says nothing, so that small files keep the stream empty.
class PhaseProgress {
public:
    explicit PhaseProgress(const char* phase) : phase_(phase) {}

    // Done of the total items are through.
    void Report(std::uint64_t done, std::uint64_t total);

private:
    const char* phase_;
    std::uint64_t shown_ = 0;
};

// Shows the calculation's title on standard output and its progress on the
// error stream; an interrupt cancels it.
class TextProgressMonitor : public Common::IProgressMonitor {
public:
    explicit TextProgressMonitor(unsigned long interruptAtPoll) : interruptAtPoll_(interruptAtPoll) {}

    void Begin(const std::wstring& title, std::uint32_t total) override;
    void Advance(std::uint32_t count, std::uint32_t) override;
    void End(int code, const boost::shared_ptr<Common::Exception>&) override;
    bool IsCancelled() const override;

private:
    unsigned long interruptAtPoll_;
    mutable unsigned long polls_ = 0;
    std::uint64_t done_ = 0;
    std::uint32_t total_ = 0;
    PhaseProgress progress_{"calculation"};
};

} // namespace QelHost
