/*
 * Reads, edits and serializes object lists through one interface, whose shared operations are
 * built on a few virtual primitives. The adapter implements these over a vector that it borrows by
 * reference, so edits made through it and directly on the vector see each other. The owning list
 * reuses the adapter by pointing it at a vector of its own. Serialized input is decoded into a
 * temporary list first, then goes in through the same virtual Clear and InsertVector as other
 * edits.
 */
#pragma once
// Lists of object identifiers that the framework's operations and signals pass.

#include <QelModel/Export.h>
#include <QelModel/ObjectId.h>

#include <Common/PlatformNeutralSerializer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Common {

// The abstract list. Indices must be in range: below GetSize for GetAt and
// SetAt, at most GetSize for the inserts.
template <class T>
class QELMODEL_EXPORT VectorInterface : public virtual PlatformNeutralSerializer::ISerializable {
public:
    // As a count for CopyTo, takes the whole list, because the adapter clips the count to the
    // size.
    static constexpr std::uint32_t All = 0xFFFFFFFFu;

    bool AppendVector(const std::vector<T>& items) { return InsertVector(GetSize(), items); }
    bool AppendList(const VectorInterface& other) { return InsertList(GetSize(), other); }
    bool Append(const T& item) { return Insert(GetSize(), item); }

    virtual bool InsertList(std::uint32_t index, const VectorInterface& other)
    {
        // The copy lets a list be inserted into itself: the source is read in full before the
        // target grows.
        std::vector<T> items;
        other.CopyTo(items, All);
        return InsertVector(index, items);
    }
    virtual bool Insert(std::uint32_t index, const T& item) = 0;
    virtual bool InsertVector(std::uint32_t index, const std::vector<T>& items)
    {
        // The index advances with the items to keep their order: inserting a, b at 1 into x, y
        // gives x, a, b, y.
        for (std::uint32_t i = 0; i < items.size(); ++i)
            Insert(index + i, items[i]);
        return true;
    }
    virtual std::uint32_t GetSize() const = 0;
    virtual T GetAt(std::uint32_t index) const = 0;
    virtual std::int32_t Find(const T& item, std::uint32_t first) const = 0;
    // Searches from the end down; first is the lowest index looked at, not the starting point. In
    // A, B, A, FindLast(A, 1) gives 2 and FindLast(B, 2) gives -1.
    virtual std::int32_t FindLast(const T& item, std::uint32_t first) const = 0;
    virtual void CopyTo(std::vector<T>& target, std::uint32_t count) const = 0;
    virtual void Assign(const VectorInterface& other) = 0;
    virtual void SetAt(std::uint32_t index, const T& item) = 0;
    virtual bool Erase(std::uint32_t first, std::uint32_t count) = 0;
    virtual void Clear() = 0;
    virtual void Resize(std::uint32_t count, const T& fill) = 0;

    // Stored as the element size, the count, then each element's 8 bytes.
    bool Write(PlatformNeutralSerializer& serializer) const override
    {
        serializer.WriteDataTypeSize(ElementSize);
        serializer.WriteSize(GetSize());
        for (std::uint32_t i = 0; i < GetSize(); ++i) {
            auto bytes = Encode(GetAt(i));
            serializer.Write(bytes.data(), bytes.size());
        }
        return true;
    }

    // Reads the whole list or nothing: a wrong element size, a count larger
    // than the bytes that follow, or a short element leaves the list unchanged.
    bool Read(PlatformNeutralSerializer& serializer) override
    {
        std::uint64_t count = 0;
        // Dividing the remaining bytes avoids the overflow that count times 8 could have, and
        // bounds the allocation below. With 20 bytes left, 20 / 8 = 2, so a count of 3 is refused.
        if (!serializer.ReadDataTypeSize(ElementSize, nullptr) || !serializer.ReadSize(count)
            || count > serializer.GetRemaining() / ElementSize)
            return false;
        std::vector<T> items(count);
        for (auto& item : items) {
            std::array<std::uint8_t, ElementSize> bytes{};
            if (!serializer.Read(bytes.data(), bytes.size()))
                return false;
            item = Decode(bytes);
        }
        Clear();
        InsertVector(0, items);
        return true;
    }

private:
    static constexpr std::uint32_t ElementSize = 8;

    static std::array<std::uint8_t, ElementSize> Encode(const AbstractModel::ObjectId& id)
    {
        // Low byte first whatever the host's byte order: model 0x0102, class type 3 and key
        // 0x80000001 become 02 01 03 00 01 00 00 80.
        return {std::uint8_t(id.model), std::uint8_t(id.model >> 8),
                std::uint8_t(id.classType), std::uint8_t(id.classType >> 8),
                std::uint8_t(id.key), std::uint8_t(id.key >> 8),
                std::uint8_t(id.key >> 16), std::uint8_t(id.key >> 24)};
    }
    static AbstractModel::ObjectId Decode(const std::array<std::uint8_t, ElementSize>& b)
    {
        // The key's bytes are widened to unsigned before the shift; the top byte of an
        // offline-able key has its high bit set and would not fit a signed int when shifted by 24.
        return {std::uint16_t(b[0] | b[1] << 8), std::uint16_t(b[2] | b[3] << 8),
                std::uint32_t(b[4]) | std::uint32_t(b[5]) << 8 | std::uint32_t(b[6]) << 16
                    | std::uint32_t(b[7]) << 24};
    }
};

// A list over a vector that its creator owns and that outlives the adapter.
template <class T>
class QELMODEL_EXPORT StdVectorAdapter : public VectorInterface<T> {
public:
    explicit StdVectorAdapter(std::vector<T>& items) : items_(items) {}

    bool Insert(std::uint32_t index, const T& item) override
    {
        items_.insert(items_.begin() + index, item);
        return true;
    }
    bool InsertVector(std::uint32_t index, const std::vector<T>& items) override
    {
        // The items must not be the adapted vector itself, since a vector cannot insert a range of
        // its own elements.
        items_.insert(items_.begin() + index, items.begin(), items.end());
        return true;
    }
    std::uint32_t GetSize() const override { return std::uint32_t(items_.size()); }
    T GetAt(std::uint32_t index) const override { return items_[index]; }
    std::int32_t Find(const T& item, std::uint32_t first) const override
    {
        for (std::size_t i = first; i < items_.size(); ++i)
            if (items_[i] == item)
                return std::int32_t(i);
        return -1;
    }
    std::int32_t FindLast(const T& item, std::uint32_t first) const override
    {
        // Counting one above the index lets the unsigned loop end at first = 0 without wrapping.
        for (std::size_t i = items_.size(); i > first; --i)
            if (items_[i - 1] == item)
                return std::int32_t(i - 1);
        return -1;
    }
    void CopyTo(std::vector<T>& target, std::uint32_t count) const override
    {
        target.assign(items_.begin(), items_.begin() + std::min<std::size_t>(count, items_.size()));
    }
    // Copies the source first: it may be this list, or another adapter over
    // the same vector.
    void Assign(const VectorInterface<T>& other) override
    {
        std::vector<T> items;
        other.CopyTo(items, VectorInterface<T>::All);
        items_ = std::move(items);
    }
    void SetAt(std::uint32_t index, const T& item) override { items_[index] = item; }
    bool Erase(std::uint32_t first, std::uint32_t count) override
    {
        // The sum is made in 64 bits: first 1 with count 0xFFFFFFFF would wrap to 0 in 32. A range
        // past the end is refused whole, not clipped.
        if (std::uint64_t(first) + count > items_.size())
            return false;
        items_.erase(items_.begin() + first, items_.begin() + first + count);
        return true;
    }
    void Clear() override { items_.clear(); }
    void Resize(std::uint32_t count, const T& fill) override { items_.resize(count, fill); }

    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T>& items_;
};

namespace Detail {
// A base rather than a member of StdVector, so that the vector is constructed before the adapter
// that refers to it.
template <class T>
struct OwnedVector {
    std::vector<T> owned;
};
} // namespace Detail

// A list that owns its vector.
template <class T>
class QELMODEL_EXPORT StdVector : private Detail::OwnedVector<T>, public StdVectorAdapter<T> {
public:
    StdVector() : StdVectorAdapter<T>(this->owned) {}
    explicit StdVector(std::vector<T> items)
        : Detail::OwnedVector<T>{std::move(items)}, StdVectorAdapter<T>(this->owned) {}
    // Binds the adapter to the new vector; a default copy would copy the reference and edit the
    // source's elements.
    StdVector(const StdVector& other) : Detail::OwnedVector<T>{other.owned}, StdVectorAdapter<T>(this->owned) {}
    // Copies the elements alone, since the adapter's reference cannot be rebound and already names
    // this list's vector.
    StdVector& operator=(const StdVector& other)
    {
        this->owned = other.owned;
        return *this;
    }
};

} // namespace Common
