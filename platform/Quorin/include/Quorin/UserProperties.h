#pragma once
// User properties as the library stores them: a value with its flags, and the
// callback that walks an object's user properties.

#include <Windows/Mfc.h>

#include <boost/any.hpp>

namespace Quorin {

// A stored user-property value. Stand-in decision: a value set without flags
// is readable and writable, and not hidden.
class DataStorage {
public:
    enum Flags : unsigned { Readable = 1, Writable = 2, Hidden = 8 };

    DataStorage() = default;
    explicit DataStorage(boost::any value, unsigned flags = Readable | Writable)
        : value_(std::move(value)), flags_(flags)
    {
    }

    const boost::any& GetValue() const { return value_; }
    void SetValue(const boost::any& value) { value_ = value; }
    unsigned GetFlags() const { return flags_; }
    bool IsHidden() const { return (flags_ & Hidden) != 0; }
    bool IsReadable() const { return (flags_ & Readable) != 0; }
    bool IsWritable() const { return (flags_ & Writable) != 0; }

private:
    boost::any value_;
    unsigned flags_ = Readable | Writable;
};

// Called once per user property by Object::EnumerateUserProperties.
class PropertyEnumerator {
public:
    virtual ~PropertyEnumerator() = default;
    virtual void EnumerateProperty(const CStringA& name, const DataStorage& storage) = 0;
};

} // namespace Quorin
