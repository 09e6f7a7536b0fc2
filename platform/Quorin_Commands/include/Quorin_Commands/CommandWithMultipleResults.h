#pragma once
// The second base of a command that reports one result per item it handled:
// pairs of (index, success) in the order they were set.

#include <utility>
#include <vector>

namespace Quorin_Commands {

class CommandWithMultipleResults {
public:
    using Result = std::pair<int, bool>;

    virtual ~CommandWithMultipleResults() = default;

    void SetResult(int index, bool success) { results_.emplace_back(index, success); }
    const std::vector<Result>& GetResults() const { return results_; }

private:
    std::vector<Result> results_;
};

} // namespace Quorin_Commands
