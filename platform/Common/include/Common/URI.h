#pragma once

#include <string>

namespace Common {

// A resource address: a path text, optionally under a scheme such as "file",
// or the model's own main storage.
// Stand-in decision: URI(true) denotes the main storage, held in memory.
class URI {
public:
    explicit URI(bool mainStorage = false) : mainStorage_(mainStorage) {}
    explicit URI(std::wstring path) : path_(std::move(path)) {}
    // A literal path would otherwise choose the bool constructor.
    explicit URI(const wchar_t* path) : path_(path) {}
    URI(std::wstring scheme, std::wstring path) : scheme_(std::move(scheme)), path_(std::move(path)) {}

    bool IsMainStorage() const { return mainStorage_; }
    const std::wstring& GetScheme() const { return scheme_; }
    const std::wstring& GetPath() const { return path_; }

private:
    bool mainStorage_ = false;
    std::wstring scheme_;
    std::wstring path_;
};

} // namespace Common
