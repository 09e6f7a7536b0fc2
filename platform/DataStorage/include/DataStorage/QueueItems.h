#pragma once
// Work handed to the data storage manager's processors: a queue item carries
// one piece of work of a processor's kind.

#include <DataStorage/BasicMoleculeProperties.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace DataStorage {

class IQueueItem {
public:
    virtual ~IQueueItem() = default;
};

// The basic properties of molecules, one entry per database key, in the
// order added.
class BasicMoleculePropertiesQueueItem : public IQueueItem {
public:
    using Entry = std::pair<std::uint64_t, boost::shared_ptr<BasicMoleculeProperties>>;

    void AddEntry(std::uint64_t databaseKey, const boost::shared_ptr<BasicMoleculeProperties>& properties)
    {
        entries_.emplace_back(databaseKey, properties);
    }
    const std::vector<Entry>& GetEntries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// A queue item with a value and a flag that travel with it to the processor.
class QueueItem {
public:
    QueueItem(boost::shared_ptr<IQueueItem> item, boost::any value, bool flag)
        : item_(std::move(item)), value_(std::move(value)), flag_(flag) {}

    const boost::shared_ptr<IQueueItem>& GetItem() const { return item_; }
    const boost::any& GetValue() const { return value_; }
    bool GetFlag() const { return flag_; }

private:
    boost::shared_ptr<IQueueItem> item_;
    boost::any value_;
    bool flag_;
};

} // namespace DataStorage
