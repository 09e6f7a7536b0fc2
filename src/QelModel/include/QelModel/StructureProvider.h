#pragma once
// The structure provider that the host attaches to a molecule's structure: it
// gives the molecule's canonical SMILES and weight on demand, says whether
// the molecule is light enough to draw, and follows the molecule's changes.

#include <QelModel/Export.h>
#include <QelModel/ObjectId.h>

#include <Common/Structure.h>

#include <cstdint>
#include <string>

namespace Quorin {
class Event;
class Molecule;
}

namespace QelTabularModel {

class QELMODEL_EXPORT StructureProvider : public Common::StructureProvider {
public:
    StructureProvider();
    // Finds the molecule at once and follows its events when it is loaded.
    explicit StructureProvider(const AbstractModel::ObjectId& id);
    ~StructureProvider() override;
    // A copy follows no events of its own.
    StructureProvider(const StructureProvider& other);
    StructureProvider& operator=(const StructureProvider& other);

    bool ConvertData(Format from, const std::string& data, Format to, std::string& out) const override;
    bool GetData(Format format, std::string& out) const override;
    double GetWeight() const override;
    bool IsSuitableForDepiction(Format format) const override;

    // The depiction limit, shared by every provider.
    static double GetMolecularWeightLimit();
    static void SetMolecularWeightLimit(double limit);

private:
    static double& MolecularWeightLimit();

    Quorin::Molecule* GetMolecule() const;
    Quorin::Molecule* RegisterMoleculeEvents() const;
    static void RegisterMoleculeChange(Quorin::Molecule* molecule, const StructureProvider* provider);
    static void RegisterMoleculeDeletion(Quorin::Molecule* molecule, const StructureProvider* provider);
    static void MoleculeChanged(Quorin::Event& event);
    static void MoleculeDeleted(Quorin::Event& event);
    void OnMoleculeChanged() const;
    void OnMoleculeDeleted() const;
    // Removes this provider's registrations from the molecule it follows.
    void UnregisterEvents() const;

    AbstractModel::ObjectId id_;
    // The object number of the molecule followed, 0 for none; a cache.
    mutable std::uint32_t moleculeNumber_ = 0;
};

} // namespace QelTabularModel
