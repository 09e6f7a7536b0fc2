#pragma once

#include <QelModel/Export.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Common {

// A growable byte buffer: stored object data from the data storage, and
// molecule text that the module makes.
class QELMODEL_EXPORT DataBuffer {
public:
    // Makes size zero bytes, then copies min(size, length) bytes from data
    // when data is given.
    explicit DataBuffer(std::uint64_t size = 0, const void* data = nullptr, std::uint64_t length = 0)
        : bytes_(size)
    {
        if (data != nullptr && length != 0 && size != 0) {
            auto* source = static_cast<const std::uint8_t*>(data);
            std::copy(source, source + std::min(size, length), bytes_.begin());
        }
    }
    virtual ~DataBuffer() = default;

    // The address of the byte at offset; the buffer must not be empty.
    std::uint8_t* GetData(std::uint64_t offset = 0) { return bytes_.data() + offset; }
    const std::uint8_t* GetData(std::uint64_t offset = 0) const { return bytes_.data() + offset; }
    std::uint64_t GetByteCount() const { return bytes_.size(); }

    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace Common
