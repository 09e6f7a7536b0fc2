#pragma once
// The batch calculation of molecules' basic properties: loaded molecules and
// molecules stored in the native form are measured by the molecular library,
// those stored as "mol", "mol2" or "pdb" text by the chemistry toolkit; the
// results go to the model's data storage manager in batches.

#include <QelModel/Export.h>

#include <Common/ProgressMonitor.h>
#include <DataStorage/BasicMoleculeProperties.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/ProcessObjectsTableData.h>
#include <DataStorage/QueueItems.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorin {
class Molecule;
}

namespace QelModel {

class QELMODEL_EXPORT BasicMoleculePropertiesCalculator : public DataStorage::IProcessObjectsTableData {
public:
    using Properties = boost::shared_ptr<DataStorage::BasicMoleculeProperties>;

    explicit BasicMoleculePropertiesCalculator(boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager);
    // A copy shares the manager, the open batch and the monitor.
    BasicMoleculePropertiesCalculator(const BasicMoleculePropertiesCalculator& other);
    BasicMoleculePropertiesCalculator& operator=(const BasicMoleculePropertiesCalculator& other);
    ~BasicMoleculePropertiesCalculator() override;

    std::uint32_t GetBatchSize() const { return batchSize_; }
    void SetBatchSize(std::uint32_t size) { batchSize_ = size; }
    std::uint32_t GetReportingThreshold() const { return reportingThreshold_; }
    void SetReportingThreshold(std::uint32_t threshold) { reportingThreshold_ = threshold; }
    // Items in batches that the manager accepted, and objects without results,
    // since the last Start.
    std::uint32_t GetTotalProcessedCount() const { return totalProcessed_; }
    std::uint32_t GetTotalSkippedCount() const { return totalSkipped_; }
    // An empty monitor turns monitoring off.
    void SetProgressMonitor(boost::shared_ptr<Common::IProgressMonitor> monitor);

    // Submits what is pending; a batch refused here is dropped. Ends the
    // monitor with code 5.
    void Finish() override;
    bool GetContinueProcessing() const override;
    bool GetMonitorProgress() const override;
    // Measures one stored molecule and adds it to the batch; false when it is
    // skipped. Throws Common::Exception, counting nothing, when the chemistry
    // toolkit cannot make its objects, whatever the format.
    bool Process(std::uint64_t databaseKey, const std::string& format,
                 boost::shared_ptr<Common::DataBuffer> data) override;
    void Processed(std::uint64_t databaseKey) override;
    void ReportExpectedCount(std::uint32_t count) override;
    void Skipped(std::uint64_t databaseKey) override;
    // Resets the counts (not the expected count or the batch) and begins the
    // monitor.
    void Start() override;
    // Measures the loaded molecules in order until processing should stop; a
    // null molecule counts as skipped and stops the loop.
    virtual void ProcessOnlineMolecules(const std::vector<Quorin::Molecule*>& molecules);

    // The properties of one molecule stored in the native form; empty when
    // the bytes hold no molecule of the library's current or legacy file type.
    static Properties GetPropertiesFromQvxData(const boost::shared_ptr<Common::DataBuffer>& data);
    static Properties GetPropertiesFromMolecule(const Quorin::Molecule* molecule);

protected:
    // Adds a molecule's record to the open batch, opening one when none is;
    // a null record is skipped and answers false.
    bool AddItem(std::uint64_t databaseKey, const Properties& properties);
    // Hands the open batch to the manager when anything is pending; it stays
    // open when the manager refuses.
    void SubmitBatch();
    void UpdateProgressMonitor();

private:
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager_;
    boost::shared_ptr<DataStorage::BasicMoleculePropertiesQueueItem> batch_;
    std::uint32_t batchSize_ = 1;
    std::uint32_t pending_ = 0;
    std::uint32_t totalProcessed_ = 0;
    std::uint32_t totalSkipped_ = 0;
    std::uint32_t expected_ = 0;
    std::uint32_t progressCounter_ = 0;
    std::uint32_t reportingThreshold_ = 1;
    boost::shared_ptr<Common::IProgressMonitor> monitor_;
};

} // namespace QelModel
