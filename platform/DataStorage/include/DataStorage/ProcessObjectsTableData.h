#pragma once
// The framework's processing interface for the stored data of objects, and
// the walk that feeds it.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/DataBuffer.h>
#include <QelModel/ObjectIdVector.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace DataStorage {

class IProcessObjectsTableData {
public:
    virtual ~IProcessObjectsTableData() = default;
    virtual void Finish() {}
    virtual bool GetContinueProcessing() const { return true; }
    virtual bool GetMonitorProgress() const { return false; }
    virtual bool Process(std::uint64_t databaseKey, const std::string& format,
                         boost::shared_ptr<Common::DataBuffer> data) = 0;
    virtual void Processed(std::uint64_t) {}
    virtual void ReportExpectedCount(std::uint32_t) {}
    virtual void Skipped(std::uint64_t) {}
    virtual void Start() {}
};

namespace ObjectUtilities {

// Feeds the processor the stored form of each identifier's record in the
// model's data storage, in order: GetContinueProcessing first (false stops
// the walk), then Process with the record's key, format and bytes, or
// Skipped with its key (0 without a record) when there is no stored form.
// It never calls Start, Finish, Processed or ReportExpectedCount: the caller
// owns the run, and calling them here would reset or double its counts.
void ProcessObjectsTableData(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model,
                             const Common::VectorInterface<AbstractModel::ObjectId>& ids,
                             const boost::shared_ptr<IProcessObjectsTableData>& processor);

} // namespace ObjectUtilities
} // namespace DataStorage
