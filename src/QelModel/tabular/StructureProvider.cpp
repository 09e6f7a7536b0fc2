// The structure provider of a molecule: its SMILES, weight and depiction
// answer, kept current through the molecule's events.

#include <QelModel/StructureProvider.h>
#include <QelModel/StructureTexts.h>

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Quorin/Molecule.h>

namespace QelTabularModel {

// Answers weight, depiction and SMILES queries for the molecule that an object id names, holding
// that molecule by number rather than by pointer. The id is resolved on construction from it, or
// by a query that finds the number still 0, and resolving also registers the change and deletion
// callbacks with this provider as their user data. Queries reach the molecule through GetMolecule,
// which looks the number up again each time. A deletion event sets the number back to 0, so the
// next query tries the id anew; the destructor withdraws the callbacks.
StructureProvider::StructureProvider() = default;

StructureProvider::StructureProvider(const AbstractModel::ObjectId& id) : id_(id) { RegisterMoleculeEvents(); }

StructureProvider::~StructureProvider() { UnregisterEvents(); }

StructureProvider::StructureProvider(const StructureProvider& other)
    : Common::StructureProvider(other), id_(other.id_), moleculeNumber_(other.moleculeNumber_)
{
}

StructureProvider& StructureProvider::operator=(const StructureProvider& other)
{
    // Self-assignment would otherwise drop the registrations yet keep the number, and GetMolecule
    // registers only while the number is 0.
    if (this == &other)
        return *this;
    // The molecule followed so far must not call back into this provider once
    // it follows another.
    UnregisterEvents();
    Common::StructureProvider::operator=(other);
    id_ = other.id_;
    moleculeNumber_ = other.moleculeNumber_;
    return *this;
}

void StructureProvider::UnregisterEvents() const
{
    auto* object = moleculeNumber_ ? Quorin::Object::GetObjectA(moleculeNumber_) : nullptr;
    if (auto* node = dynamic_cast<Quorin::TreeNode*>(object))
        node->UnregisterAllEvents(const_cast<StructureProvider*>(this));
}

double& StructureProvider::MolecularWeightLimit()
{
    // One limit for the whole process: a change through SetMolecularWeightLimit affects existing
    // providers too.
    static double limit = 2000.0;
    return limit;
}

double StructureProvider::GetMolecularWeightLimit() { return MolecularWeightLimit(); }

void StructureProvider::SetMolecularWeightLimit(double limit) { MolecularWeightLimit() = limit; }

Quorin::Molecule* StructureProvider::GetMolecule() const
{
    // 0 means not yet resolved, or deleted since; both go back to the id and register afresh. A
    // nonzero number whose object is missing or of another class gives null without such a retry.
    if (moleculeNumber_ == 0)
        return RegisterMoleculeEvents();
    auto* object = Quorin::Object::GetObjectA(moleculeNumber_);
    return object && object->IsA(Quorin::Molecule::classType) ? static_cast<Quorin::Molecule*>(object) : nullptr;
}

Quorin::Molecule* StructureProvider::RegisterMoleculeEvents() const
{
    if (id_.IsNull())
        return nullptr;
    auto* database = AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id_.GetModelId(), false);
    auto* online = database ? database->GetOnlineObject(id_, nullptr) : nullptr;
    // The cast passes null on, so a missing database, a missing object and an object that is no
    // molecule all end in the test below. The number then stays as it was, and while it is 0 a
    // later query tries again.
    auto* molecule = dynamic_cast<Quorin::Molecule*>(online);
    if (!molecule)
        return nullptr;
    moleculeNumber_ = molecule->GetOID();
    RegisterMoleculeChange(molecule, this);
    RegisterMoleculeDeletion(molecule, this);
    return molecule;
}

void StructureProvider::RegisterMoleculeChange(Quorin::Molecule* molecule, const StructureProvider* provider)
{
    auto* owner = const_cast<StructureProvider*>(provider);
    for (int event : {4, 2, 8, 1})
        molecule->RegisterEvent(Quorin::Atom3d::classType, event, &MoleculeChanged, owner, true);
    for (int event : {2, 4, 8})
        molecule->RegisterEvent(Quorin::Bondable::classType, event, &MoleculeChanged, owner, true);
}

void StructureProvider::RegisterMoleculeDeletion(Quorin::Molecule* molecule, const StructureProvider* provider)
{
    molecule->RegisterEvent(Quorin::TreeNode::classType, 4, &MoleculeDeleted, const_cast<StructureProvider*>(provider),
                            false);
}

void StructureProvider::MoleculeChanged(Quorin::Event& event)
{
    if (auto* provider = static_cast<StructureProvider*>(event.GetUserData()))
        provider->OnMoleculeChanged();
}

void StructureProvider::MoleculeDeleted(Quorin::Event& event)
{
    if (auto* provider = static_cast<StructureProvider*>(event.GetUserData()))
        provider->OnMoleculeDeleted();
}

void StructureProvider::OnMoleculeChanged() const { NeedsUpdate(); }

void StructureProvider::OnMoleculeDeleted() const { moleculeNumber_ = 0; }

double StructureProvider::GetWeight() const
{
    const auto* molecule = GetMolecule();
    return molecule ? double(molecule->CalculateMolWeight()) : 0.0;
}

bool StructureProvider::IsSuitableForDepiction(Format) const
{
    const auto* molecule = GetMolecule();
    // The limit itself is excluded: with the initial 2000.0, a weight of exactly 2000.0 is not
    // depicted.
    return molecule && molecule->CalculateMolWeight() < GetMolecularWeightLimit();
}

bool StructureProvider::GetData(Format format, std::string& out) const
{
    out.clear();
    auto* molecule = format == Common::Structure::Smiles ? GetMolecule() : nullptr;
    if (!molecule)
        return false;
    std::wstring error;
    // Handing over the weight spares MoleculeToSmiles its own calculation, which it makes only for
    // a negative one. The error text is dropped here; the caller sees only false.
    return MoleculeToSmiles(molecule, molecule->CalculateMolWeight(), out, error);
}

bool StructureProvider::ConvertData(Format from, const std::string& data, Format to, std::string& out) const
{
    out.clear();
    // Equal formats copy the data unchanged, empty data included, whatever the format is.
    if (from == to) {
        out = data;
        return true;
    }
    if (from == Common::Structure::Qvx && !data.empty() && to == Common::Structure::Smiles)
        return ArchiveToSmiles(data, out);
    return false;
}

} // namespace QelTabularModel
