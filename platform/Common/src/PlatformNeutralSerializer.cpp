/*
 * Writes append to the end of one byte vector, while reads advance a separate position from its
 * start, so values come back in the order they were written. Integers pass through one pair of
 * helpers that fix the byte order, whatever the machine's own.
 */
#include <Common/PlatformNeutralSerializer.h>

#include <cstring>

namespace Common {

void PlatformNeutralSerializer::WriteUnsigned(std::uint64_t value, unsigned byteCount)
{
    // Lowest byte first: 0x0102 in 4 bytes is stored as 02 01 00 00.
    for (unsigned i = 0; i < byteCount; ++i)
        bytes_.push_back(std::uint8_t(value >> (8 * i)));
}

bool PlatformNeutralSerializer::ReadUnsigned(std::uint64_t& value, unsigned byteCount)
{
    // Tested before anything changes, so a failed read leaves both value and position as they
    // were.
    if (GetRemaining() < byteCount)
        return false;
    value = 0;
    for (unsigned i = 0; i < byteCount; ++i)
        value |= std::uint64_t(bytes_[position_ + i]) << (8 * i);
    position_ += byteCount;
    return true;
}

bool PlatformNeutralSerializer::WriteDataTypeSize(std::uint32_t size)
{
    WriteUnsigned(size, 4);
    return true;
}

bool PlatformNeutralSerializer::WriteSize(std::uint64_t count)
{
    WriteUnsigned(count, 8);
    return true;
}

bool PlatformNeutralSerializer::Write(const void* data, std::uint64_t length)
{
    auto* source = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), source, source + length);
    return true;
}

bool PlatformNeutralSerializer::ReadDataTypeSize(std::uint32_t expected, std::uint32_t* stored)
{
    std::uint64_t value = 0;
    if (!ReadUnsigned(value, 4))
        return false;
    // Filled in on a mismatch too, when the four bytes are already consumed, so the caller can
    // learn which size was found.
    if (stored != nullptr)
        *stored = std::uint32_t(value);
    return value == expected;
}

bool PlatformNeutralSerializer::ReadSize(std::uint64_t& count)
{
    return ReadUnsigned(count, 8);
}

bool PlatformNeutralSerializer::Read(void* data, std::uint64_t length)
{
    if (GetRemaining() < length)
        return false;
    std::memcpy(data, bytes_.data() + position_, length);
    position_ += length;
    return true;
}

} // namespace Common
