// The allocator of data-table keys over two bit sets.

#include <DataStorage/PrimaryKeys.h>

namespace DataStorage {
namespace {
// One bit for each value of an unsigned short, so testing any key stays within both sets.
constexpr std::size_t KeySpace = 0x10000;
}

PrimaryKeys::PrimaryKeys() : free_(KeySpace), used_(KeySpace)
{
    // A key is free, used or, with neither bit set, reserved; both bits are never set together.
    // Key 0 is taken out because ReserveDataTableKey returns it when nothing is left.
    free_.set();
    free_.reset(0);
}

unsigned short PrimaryKeys::ReserveDataTableKey()
{
    const auto key = free_.find_first();
    if (key == boost::dynamic_bitset<>::npos)
        return 0;
    free_.reset(key);
    return static_cast<unsigned short>(key);
}

bool PrimaryKeys::MarkDataTableKeyUsed(const unsigned short& key)
{
    if (key == 0 || used_.test(key))
        return false;
    // A key may go straight from free to used without being reserved first.
    free_.reset(key);
    used_.set(key);
    return true;
}

bool PrimaryKeys::MarkDataTableKeyUnused(const unsigned short& key)
{
    if (key == 0 || free_.test(key))
        return false;
    // A reserved key is released in the same way. As the lowest free key is handed out first, a
    // released key may come back soon.
    used_.reset(key);
    free_.set(key);
    return true;
}

PrimaryKeys::State PrimaryKeys::GetState(unsigned short key) const
{
    if (used_.test(key))
        return State::Used;
    // Key 0 is never free: it is never handed out.
    return free_.test(key) ? State::Free : State::Reserved;
}

} // namespace DataStorage
