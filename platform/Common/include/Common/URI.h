#pragma once

#include <string>

namespace Common {

// A resource address: a path text, or the model's own main storage.
// Stand-in decision: URI(true) denotes the main storage, held in memory.
class URI {
public:
    explicit URI(bool mainStorage = false) : mainStorage_(mainStorage) {}
    explicit URI(std::wstring path) : path_(std::move(path)) {}

    bool IsMainStorage() const { return mainStorage_; }
    const std::wstring& GetPath() const { return path_; }

private:
    bool mainStorage_ = false;
    std::wstring path_;
};

} // namespace Common
