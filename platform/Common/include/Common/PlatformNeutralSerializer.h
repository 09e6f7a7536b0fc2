#pragma once
// A byte stream of little-endian values that does not depend on the platform.
//
// Stand-in decisions: a data-type size is written as 4 bytes and a count as 8
// bytes, both little-endian; raw writes append the bytes as given. Every read
// answers false, and consumes nothing, when fewer bytes remain than it needs.

#include <cstdint>
#include <vector>

namespace Common {

class PlatformNeutralSerializer {
public:
    class ISerializable {
    public:
        virtual ~ISerializable() = default;
        virtual bool Read(PlatformNeutralSerializer& serializer) = 0;
        virtual bool Write(PlatformNeutralSerializer& serializer) const = 0;
    };

    PlatformNeutralSerializer() = default;
    explicit PlatformNeutralSerializer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool WriteDataTypeSize(std::uint32_t size);
    bool WriteSize(std::uint64_t count);
    bool Write(const void* data, std::uint64_t length);

    // True when the stored data-type size equals expected; the stored size is
    // copied to stored when that is not null.
    bool ReadDataTypeSize(std::uint32_t expected, std::uint32_t* stored);
    bool ReadSize(std::uint64_t& count);
    bool Read(void* data, std::uint64_t length);

    std::uint64_t GetRemaining() const { return bytes_.size() - position_; }
    const std::vector<std::uint8_t>& GetBytes() const { return bytes_; }

private:
    bool ReadUnsigned(std::uint64_t& value, unsigned byteCount);
    void WriteUnsigned(std::uint64_t value, unsigned byteCount);

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace Common
