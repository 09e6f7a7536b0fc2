#pragma once
// Identifiers that the module and the framework pass across their interfaces.

#include <QelModel/Export.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace AbstractModel {

// The 16-bit identifier of a model; it keys the model's property database and
// the module's registry of event receivers.
using ModelId = std::uint16_t;

// One object of one model: model identifier, class type of the molecular
// library and the object's key. A key with bit 0x80000000 names an object that
// can be held offline in the data storage. All fields zero names no object.
struct QELMODEL_EXPORT ObjectId {
    static constexpr std::uint32_t OfflineableBit = 0x80000000u;

    std::uint16_t model = 0;
    std::uint16_t classType = 0;
    std::uint32_t key = 0;

    constexpr ObjectId() = default;
    constexpr ObjectId(std::uint16_t modelId, std::uint16_t type, std::uint32_t objectKey)
        : model(modelId), classType(type), key(objectKey) {}

    constexpr ModelId GetModelId() const { return model; }
    constexpr bool IsNull() const { return model == 0 && classType == 0 && key == 0; }
    constexpr bool IsOfflineable() const { return (key & OfflineableBit) != 0; }
    // Model and class type as the one 32-bit word that they form in memory.
    constexpr std::uint32_t TypeWord() const { return std::uint32_t(classType) << 16 | model; }
};

constexpr bool operator==(const ObjectId& a, const ObjectId& b)
{
    return a.TypeWord() == b.TypeWord() && a.key == b.key;
}
constexpr bool operator!=(const ObjectId& a, const ObjectId& b) { return !(a == b); }

// Ordering for maps and sets: the key first, then the word of model and class
// type.
constexpr bool operator<(const ObjectId& a, const ObjectId& b)
{
    return a.key != b.key ? a.key < b.key : a.TypeWord() < b.TypeWord();
}

// A table of the tabular view: an object table has its class type in the low
// half; an external data table has its 16-bit data-table key in the high half.
class QELMODEL_EXPORT TableIdentifier {
public:
    constexpr TableIdentifier(std::uint32_t value = 0) : value_(value) {}

    static constexpr TableIdentifier ForClassType(std::uint16_t classType) { return TableIdentifier(classType); }
    static constexpr TableIdentifier ForDataTable(std::uint16_t key) { return TableIdentifier(std::uint32_t(key) << 16); }

    constexpr std::uint16_t GetLow() const { return std::uint16_t(value_ & 0xFFFFu); }
    constexpr std::uint16_t GetHigh() const { return std::uint16_t(value_ >> 16); }
    constexpr std::uint32_t GetValue() const { return value_; }
    // Exactly one half is non-zero.
    constexpr bool IsValid() const { return (GetLow() != 0) != (GetHigh() != 0); }

    constexpr bool operator==(const TableIdentifier& other) const { return value_ == other.value_; }
    constexpr bool operator!=(const TableIdentifier& other) const { return value_ != other.value_; }
    constexpr bool operator<(const TableIdentifier& other) const { return value_ < other.value_; }

private:
    std::uint32_t value_;
};

// Written as its low half, ":" and its high half, each in plain unsigned
// decimal whatever the stream's locale and format flags, which it leaves as
// they were.
inline std::ostream& operator<<(std::ostream& out, const TableIdentifier& identifier)
{
    const std::string text = std::to_string(unsigned(identifier.GetLow())) + ':' +
                             std::to_string(unsigned(identifier.GetHigh()));
    return out.write(text.data(), std::streamsize(text.size()));
}

} // namespace AbstractModel

template <>
struct std::hash<AbstractModel::ObjectId> {
    std::size_t operator()(const AbstractModel::ObjectId& id) const noexcept
    {
        return std::hash<std::uint64_t>()(std::uint64_t(id.TypeWord()) << 32 | id.key);
    }
};
