// The property calculation command.
#include <QelModel/BasicMoleculePropertiesCalculator.h>
#include <QelModel/CmdCalculateBasicMoleculeProperties.h>

#include <AbstractModelDatabase/PropertyDatabaseUtilities.h>
#include <DataStorage/ProcessObjectsTableData.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

namespace QelModel {
namespace {

// With 2500 measured molecules and each batch accepted, two batches of 1000 go out during the run
// and Finish sends the remaining 500.
constexpr std::uint32_t BatchSize = 1000;
constexpr std::uint32_t ReportingThreshold = 1000;

using IdVector = Common::StdVector<AbstractModel::ObjectId>;

// The loaded molecule of an identifier, or null.
Quorin::Molecule* LoadedMolecule(const AbstractModel::ObjectId& id)
{
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id.GetModelId(), false);
    // A dynamic_cast of null gives null, so a missing database, an object that is not loaded and
    // an object of another type all end in the same result.
    auto* object = dynamic_cast<Quorin::Object*>(database ? database->GetOnlineObject(id, nullptr) : nullptr);
    return dynamic_cast<Quorin::Molecule*>(object);
}

} // namespace

CmdCalculateBasicMoleculeProperties::CmdCalculateBasicMoleculeProperties() = default;

CmdCalculateBasicMoleculeProperties::CmdCalculateBasicMoleculeProperties(const AbstractModel::ObjectId& target)
    : targets_(target) {}

CmdCalculateBasicMoleculeProperties::CmdCalculateBasicMoleculeProperties(
    const std::vector<AbstractModel::ObjectId>& targets)
    : targets_(targets) {}

// Takes over the base part and the targets but not the progress monitor, unlike the defaulted
// assignment below. Copy relies on this constructor.
CmdCalculateBasicMoleculeProperties::CmdCalculateBasicMoleculeProperties(
    const CmdCalculateBasicMoleculeProperties& other)
    : Command(other), targets_(other.targets_) {}

CmdCalculateBasicMoleculeProperties&
CmdCalculateBasicMoleculeProperties::operator=(const CmdCalculateBasicMoleculeProperties&) = default;

// The members go in reverse order: the monitor, then the targets.
CmdCalculateBasicMoleculeProperties::~CmdCalculateBasicMoleculeProperties() = default;

Quorin::Command* CmdCalculateBasicMoleculeProperties::Copy() const
{
    return new CmdCalculateBasicMoleculeProperties(*this);
}

bool CmdCalculateBasicMoleculeProperties::DisplayWaitCursor(Quorin::ChemDoc*) const { return true; }

bool CmdCalculateBasicMoleculeProperties::IsSuitable(Quorin::ChemDoc* document) const
{
    const auto* root = document ? document->GetTreeRoot() : nullptr;
    // A document without a suitable loaded molecule still qualifies through its offline entries,
    // which Do can handle from their stored data.
    return root && (root->CheckTypeApplicable(Quorin::Molecule::classType, 1, 0x7fffffff, 0) ||
                    root->CheckAnyOfflineExist());
}

bool CmdCalculateBasicMoleculeProperties::Do(Quorin::ChemDoc* document)
{
    // Reset first, so that each early return leaves no update requested; the hint changes only
    // after a completed run.
    updateHint_ = UpdateNothing;
    if (!document || !document->GetTreeRoot())
        return false;
    const auto rootId = document->GetTreeRootId();
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(rootId.GetModelId(), false);
    if (!database)
        return false;

    IdVector ids;
    std::uint32_t count = 0;
    // Explicit targets take precedence over the selection. Null identifiers are dropped, so the
    // count comes from the collected list: five targets with two null ones give 3.
    if (targets_.GetSize() != 0) {
        for (std::uint32_t i = 0; i < targets_.GetSize(); ++i) {
            const auto id = targets_.GetAbstractModelObjectId(rootId, i);
            if (!id.IsNull())
                ids.Append(id);
        }
        count = ids.GetSize();
    } else {
        count = Quorin::GetSelectedOfflineObjectIds(rootId, ids);
        // With neither targets nor selected offline objects, the command falls back to what
        // GetOfflineables finds under the root.
        if (count == 0) {
            AbstractModelDatabase::PropertyDatabaseUtilities::GetOfflineables(rootId, ids, nullptr, nullptr);
            count = ids.GetSize();
        }
    }
    if (count == 0)
        return false;

    // Loaded molecules go first, whatever their place among the others.
    std::vector<Quorin::Molecule*> molecules;
    // Holds whatever LoadedMolecule could not supply; these identifiers go to
    // ProcessObjectsTableData. The count still covers both groups.
    IdVector others;
    for (const auto& id : ids.Items()) {
        if (auto* molecule = LoadedMolecule(id))
            molecules.push_back(molecule);
        else
            others.Append(id);
    }

    // A missing model and a missing manager both end in the check below, before any calculator
    // exists.
    const auto model = database->GetAbstractModel();
    const auto manager = model ? model->GetDataStorageManagerPrivate(false) : nullptr;
    if (!manager)
        return false;

    const auto calculator = boost::make_shared<BasicMoleculePropertiesCalculator>(manager);
    calculator->SetBatchSize(BatchSize);
    calculator->SetReportingThreshold(ReportingThreshold);
    calculator->SetProgressMonitor(monitor_);
    // Has to come before Start, which hands the expected count to the monitor.
    if (calculator->GetMonitorProgress())
        calculator->ReportExpectedCount(count);
    calculator->Start();
    calculator->ProcessOnlineMolecules(molecules);
    // A cancellation during the loaded molecules leaves the others untouched.
    if (!monitor_ || calculator->GetContinueProcessing())
        DataStorage::ObjectUtilities::ProcessObjectsTableData(model, others, calculator);
    // Runs after a cancellation too, so that entries already measured are still submitted and the
    // monitor is closed.
    calculator->Finish();

    // Read after Finish, because entries count as processed only once queued: of 1200 measured
    // molecules, the last 200 are added by Finish.
    processedCount_ = calculator->GetTotalProcessedCount();
    skippedCount_ = calculator->GetTotalSkippedCount();
    updateHint_ = UpdateProperties;
    return true;
}

} // namespace QelModel
