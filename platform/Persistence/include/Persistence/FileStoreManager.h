#pragma once
// The platform's file store: answers whether a resource exists.
//
// Stand-in decisions: only "file" URIs are known, and such a URI exists when
// its path names a regular file (a link to one counts); folders, devices and
// other kinds of entry do not, since the store holds files. Every question is
// counted, so that a test can tell whether the store was asked at all.

#include <Common/URI.h>

#include <atomic>

namespace Persistence {

class FileStoreManager {
public:
    static FileStoreManager& Instance();

    bool Exists(const Common::URI& uri);

    // Test seam: the number of Exists questions asked so far.
    unsigned TestSeamQueryCount() const { return queries_; }

private:
    FileStoreManager() = default;

    std::atomic<unsigned> queries_{0};
};

} // namespace Persistence
