// The batch calculation of basic molecule properties.
#include <QelModel/BasicMoleculePropertiesCalculator.h>
#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <boost/make_shared.hpp>

#include <climits>
#include <memory>

namespace QelModel {
namespace {

constexpr int MonitorEndCode = 5;
const wchar_t* const MonitorTitle = L"Basic Molecule Properties Calculation";

} // namespace

// The manager may be null; Process and ProcessOnlineMolecules then return at once and SubmitBatch
// queues nothing.
BasicMoleculePropertiesCalculator::BasicMoleculePropertiesCalculator(
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager)
    : manager_(std::move(manager)) {}

BasicMoleculePropertiesCalculator::BasicMoleculePropertiesCalculator(const BasicMoleculePropertiesCalculator&) = default;

BasicMoleculePropertiesCalculator&
BasicMoleculePropertiesCalculator::operator=(const BasicMoleculePropertiesCalculator&) = default;

// The members go in reverse order: the monitor, the batch, then the manager.
BasicMoleculePropertiesCalculator::~BasicMoleculePropertiesCalculator() = default;

void BasicMoleculePropertiesCalculator::SetProgressMonitor(boost::shared_ptr<Common::IProgressMonitor> monitor)
{
    monitor_ = std::move(monitor);
}

// Needs ReportExpectedCount beforehand, because the expected count is passed to the monitor here.
// The old batch may stay in place: with no entries pending, AddItem begins a new one.
void BasicMoleculePropertiesCalculator::Start()
{
    pending_ = totalProcessed_ = totalSkipped_ = progressCounter_ = 0;
    if (monitor_)
        monitor_->Begin(MonitorTitle, expected_);
}

// Submits the last, partly filled batch before the monitor is told of the end.
void BasicMoleculePropertiesCalculator::Finish()
{
    SubmitBatch();
    if (monitor_)
        monitor_->End(MonitorEndCode, {});
}

// Without a monitor there is nobody to cancel, so the run goes on.
bool BasicMoleculePropertiesCalculator::GetContinueProcessing() const { return !monitor_ || !monitor_->IsCancelled(); }

bool BasicMoleculePropertiesCalculator::GetMonitorProgress() const { return monitor_ != nullptr; }

void BasicMoleculePropertiesCalculator::ReportExpectedCount(std::uint32_t count) { expected_ = count; }

// Counts the entry as pending only; SubmitBatch adds it to the processed total once its batch has
// been queued.
void BasicMoleculePropertiesCalculator::Processed(std::uint64_t)
{
    ++pending_;
    UpdateProgressMonitor();
}

void BasicMoleculePropertiesCalculator::Skipped(std::uint64_t)
{
    ++totalSkipped_;
    UpdateProgressMonitor();
}

void BasicMoleculePropertiesCalculator::UpdateProgressMonitor()
{
    if (!monitor_)
        return;
    // Counts processed and skipped items alike and reports in whole steps: with a threshold of
    // 1000, 2500 items give two advances of 1000 and leave 500 in the counter.
    if (++progressCounter_ == reportingThreshold_) {
        monitor_->Advance(reportingThreshold_, 0);
        progressCounter_ = 0;
    }
}

// Returns whether the item had properties and joined the batch, not whether the batch has been
// queued. Empty properties count as a skip.
bool BasicMoleculePropertiesCalculator::AddItem(std::uint64_t databaseKey, const Properties& properties)
{
    if (!properties) {
        Skipped(databaseKey);
        return false;
    }
    // A new object is made instead of clearing the old one, which a queued item may still refer
    // to.
    if (pending_ == 0)
        batch_ = boost::make_shared<DataStorage::BasicMoleculePropertiesQueueItem>();
    batch_->AddEntry(databaseKey, properties);
    Processed(databaseKey);
    // Processed has already raised the count, so with a batch size of 1000 the thousandth entry
    // sends the batch.
    if (pending_ == batchSize_)
        SubmitBatch();
    return true;
}

void BasicMoleculePropertiesCalculator::SubmitBatch()
{
    if (pending_ == 0 || !manager_)
        return;
    // The entries refer to database keys, so pending key records are submitted ahead of the item
    // that uses them.
    if (auto keys = manager_->GetKeyManager())
        keys->SubmitPendingRecords();
    const DataStorage::QueueItem item(batch_, boost::any(), false);
    // Only an accepted batch moves its count to the total. After a refusal the count stays above
    // zero, so later entries join the same batch and Finish offers it again.
    if (manager_->AddQueueItemToProcessor(
            item, DataStorage::IDataStorageManagerPrivate::BasicMoleculePropertiesProcessor, false, false)) {
        totalProcessed_ += pending_;
        pending_ = 0;
    }
}

bool BasicMoleculePropertiesCalculator::Process(std::uint64_t databaseKey, const std::string& format,
                                                boost::shared_ptr<Common::DataBuffer> data)
{
    // These cases return without counting a skip, unlike data that yields no properties.
    if (!manager_ || !data)
        return false;
    // Made first: without the toolkit no format is measured, "qvx" included.
    ZUChemAPIBasicPropertyCalculator toolkit;
    Properties properties;
    // Other formats need a length that fits the toolkit's int parameter. Empty or larger data
    // leaves the properties empty, and AddItem then skips the key.
    if (format == "qvx")
        properties = GetPropertiesFromQvxData(data);
    else if (data->GetByteCount() != 0 && data->GetByteCount() <= std::uint64_t(INT_MAX))
        properties = toolkit.Calculate(reinterpret_cast<const char*>(data->GetData()),
                                       static_cast<int>(data->GetByteCount()),
                                       ZUChemAPIBasicPropertyCalculator::GetZUChemApiFormatId(format), nullptr);
    return AddItem(databaseKey, properties);
}

BasicMoleculePropertiesCalculator::Properties
BasicMoleculePropertiesCalculator::GetPropertiesFromQvxData(const boost::shared_ptr<Common::DataBuffer>& data)
{
    // CMemFile takes its size as a UINT, so a larger count would be cut short by the cast.
    if (!data || data->GetByteCount() == 0 || data->GetByteCount() > UINT_MAX)
        return {};
    try {
        // The file works directly on the buffer's bytes, and the archive on the file; the
        // declaration order makes the archive go first.
        CMemFile file(data->GetData(), static_cast<UINT>(data->GetByteCount()));
        CArchive archive(&file, CArchive::load, 4096);
        CStringA fileType;
        archive >> fileType;
        if (fileType != Quorin::ImportObject::GetObjectFileType() &&
            fileType != Quorin::ImportObject::GetLegacyObjectFileType())
            return {};
        DWORD version = 0;
        // The value is not used, but it must be read to bring the archive to the start of the
        // objects.
        archive >> version;
        Quorin::CompressionArchive compression(archive);
        // Owned from the read on, so that nothing leaks when a calculation throws.
        const std::unique_ptr<Quorin::Object> object(Quorin::Catalog::ReadObjects(compression, 0, nullptr, nullptr));
        // An object that is not a molecule becomes null in the cast and so gives empty properties.
        return GetPropertiesFromMolecule(dynamic_cast<const Quorin::Molecule*>(object.get()));
    } catch (...) {
        // Unreadable data is an ordinary skip for the batch, so any exception ends as empty
        // properties.
        return {};
    }
}

// Takes every figure from the Quorin molecule itself, without the toolkit. An empty result for
// null is what makes AddItem skip the item.
BasicMoleculePropertiesCalculator::Properties
BasicMoleculePropertiesCalculator::GetPropertiesFromMolecule(const Quorin::Molecule* molecule)
{
    if (!molecule)
        return {};
    auto properties = boost::make_shared<DataStorage::BasicMoleculeProperties>();
    properties->molecularWeight = molecule->CalculateMolWeight();
    properties->exactMass = molecule->CalculateExactWeight();
    properties->volume = molecule->CalculateFastVolume();
    properties->netFormalCharge = molecule->CalculateSumOfFormalCharges();
    properties->netPartialCharge = molecule->CalculateSumOfPartialCharges();
    properties->formula = std::string(molecule->CalculateMolFormula());
    properties->composition = std::string(molecule->CalculateComposition(true));
    properties->numberOfAtoms = molecule->CalculateNumberAtoms();
    return properties;
}

void BasicMoleculePropertiesCalculator::ProcessOnlineMolecules(const std::vector<Quorin::Molecule*>& molecules)
{
    if (!manager_)
        return;
    for (auto* molecule : molecules) {
        // Asked before each molecule, so a cancelled run starts no further calculation; entries
        // already in the batch wait for Finish.
        if (!GetContinueProcessing())
            return;
        const auto properties = GetPropertiesFromMolecule(molecule);
        // A null molecule has no key to ask for; it is skipped and stops the loop.
        const std::uint64_t key = molecule ? manager_->GetDatabaseKeyFromObjectId(
                                                 molecule->GetId(), DataStorage::MainSerializer,
                                                 DataStorage::GetOrCreateKey)
                                           : 0;
        if (!AddItem(key, properties))
            return;
    }
}

} // namespace QelModel
