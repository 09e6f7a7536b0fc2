#pragma once
// The command that calculates the basic properties of a model's molecules:
// of chosen objects, else of the selected offline-able objects, else of every
// offline-able object below the document's root. Loaded molecules are
// measured first, then every other object through the data storage; the
// figures reach the storage only.

#include <QelModel/Export.h>

#include <AbstractModelDatabase/TreePositionCollection.h>
#include <Common/ProgressMonitor.h>
#include <QelModel/ObjectId.h>
#include <Quorin/Command.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace QelModel {

class QELMODEL_EXPORT CmdCalculateBasicMoleculeProperties : public Quorin::Command {
public:
    CmdCalculateBasicMoleculeProperties();
    explicit CmdCalculateBasicMoleculeProperties(const AbstractModel::ObjectId& target);
    explicit CmdCalculateBasicMoleculeProperties(const std::vector<AbstractModel::ObjectId>& targets);
    CmdCalculateBasicMoleculeProperties& operator=(const CmdCalculateBasicMoleculeProperties& other);
    ~CmdCalculateBasicMoleculeProperties() override;

    void SetProgressMonitor(boost::shared_ptr<Common::IProgressMonitor> monitor) { monitor_ = std::move(monitor); }
    // The counts of the last run that finished.
    std::uint32_t GetProcessedCount() const { return processedCount_; }
    std::uint32_t GetSkippedCount() const { return skippedCount_; }

    CStringA GetName() const override { return "Calculate Molecular Properties"; }
    unsigned int GetUpdateHint() const override { return updateHint_; }
    bool DisplayWaitCursor(Quorin::ChemDoc* document) const override;
    // Whether the document has a loaded molecule or any stored object.
    bool IsSuitable(Quorin::ChemDoc* document) const override;
    // A new command with the same targets, owned by the caller; without a
    // monitor, hint or counts.
    Command* Copy() const override;
    // Runs the calculation; false, with nothing changed but the hint, when a
    // piece is missing or there is nothing to measure. Catches nothing.
    bool Do(Quorin::ChemDoc* document) override;

protected:
    CmdCalculateBasicMoleculeProperties(const CmdCalculateBasicMoleculeProperties& other);

private:
    AbstractModelDatabase::TreePositionCollection targets_;
    boost::shared_ptr<Common::IProgressMonitor> monitor_;
    unsigned int updateHint_ = UpdateNothing;
    std::uint32_t processedCount_ = 0;
    std::uint32_t skippedCount_ = 0;
};

} // namespace QelModel
