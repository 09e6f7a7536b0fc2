#pragma once
// The data storage's allocator of 16-bit data-table keys.
//
// Stand-in decisions: keys 1 to 65535 are each free, reserved or used; all
// start free. Reserving gives the lowest free key, 0 when none is left. A mark
// answers whether it changed the key's state: marking used takes a free or
// reserved key to used, marking unused takes a reserved or used key back to
// free; key 0 is never marked.

#include <boost/dynamic_bitset.hpp>

namespace DataStorage {

class PrimaryKeys {
public:
    enum class State { Free, Reserved, Used };

    PrimaryKeys();

    unsigned short ReserveDataTableKey();
    bool MarkDataTableKeyUsed(const unsigned short& key);
    bool MarkDataTableKeyUnused(const unsigned short& key);

    State GetState(unsigned short key) const;

private:
    // One bit per key: set while the key is free, so the lowest free key is
    // the first set bit; used keys are the taken ones in the second set.
    boost::dynamic_bitset<> free_;
    boost::dynamic_bitset<> used_;
};

} // namespace DataStorage
