#pragma once
// A progress monitor that records every call, and can turn cancelled.

#include <Common/ProgressMonitor.h>
#include <Common/Strings.h>

#include <string>
#include <vector>

namespace QelTesting {

class ProgressRecorder : public Common::IProgressMonitor {
public:
    // Answers IsCancelled with false cancelAfter times, then with true.
    explicit ProgressRecorder(int cancelAfter = -1) : cancelAfter_(cancelAfter) {}

    void Begin(const std::wstring& title, std::uint32_t total) override
    {
        calls.push_back("Begin(" + Common::ToSString(title) + ", " + std::to_string(total) + ")");
    }
    void Advance(std::uint32_t count, std::uint32_t detail) override
    {
        calls.push_back("Advance(" + std::to_string(count) + ", " + std::to_string(detail) + ")");
    }
    void End(int code, const boost::shared_ptr<Common::Exception>& failure) override
    {
        calls.push_back("End(" + std::to_string(code) + (failure ? ", failure)" : ")"));
    }
    bool IsCancelled() const override
    {
        return cancelAfter_ >= 0 && queries_++ >= cancelAfter_;
    }

    // Every call but IsCancelled, in order.
    std::vector<std::string> calls;

private:
    int cancelAfter_;
    mutable int queries_ = 0;
};

} // namespace QelTesting
