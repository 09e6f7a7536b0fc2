#pragma once

#include <string>

namespace Common {

// A resource address. Stand-in decision: URI(true) denotes the model's own
// main storage, held in memory; no other address is used.
class URI {
public:
    explicit URI(bool mainStorage = false) : mainStorage_(mainStorage) {}
    bool IsMainStorage() const { return mainStorage_; }

private:
    bool mainStorage_;
};

} // namespace Common
