#include <Quorin_Commands/ObjectCommands.h>

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <ChemistryHelper/MoleculeReader.h>

#include <GraphMol/ROMol.h>

#include <Common/Strings.h>

#include <functional>

namespace Quorin_Commands {
namespace {

Quorin::TreeNode* NodeOf(Quorin::ChemDoc& document, std::uint32_t oid)
{
    auto* object = Quorin::Object::GetObjectA(oid);
    return object && document.Contains(*object) ? dynamic_cast<Quorin::TreeNode*>(object) : nullptr;
}

void ForEachBelow(Quorin::TreeNode& node, const std::function<void(Quorin::TreeNode&)>& apply)
{
    for (const auto& child : node.GetChildren())
        if (auto* childNode = dynamic_cast<Quorin::TreeNode*>(child.get())) {
            apply(*childNode);
            ForEachBelow(*childNode, apply);
        }
}

// The structure of a stored molecule's stored form, or null.
std::unique_ptr<RDKit::ROMol> StoredStructure(const DataStorage::StoredObject& stored)
{
    if (!stored.data || stored.data->GetByteCount() == 0)
        return nullptr;
    const auto& bytes = stored.data->Bytes();
    if (stored.format == "qvx") {
        const auto object = Quorin::ReadNativeObject(bytes.data(), bytes.size());
        const auto* molecule = dynamic_cast<const Quorin::Molecule*>(object.get());
        return molecule ? std::make_unique<RDKit::ROMol>(molecule->GetStructure()) : nullptr;
    }
    using Format = ChemistryHelper::MoleculeFormat;
    const std::pair<const char*, Format> textFormats[] = {{"mol", Format::Mol}, {"mol2", Format::Mol2}, {"pdb", Format::Pdb}};
    for (const auto& [name, format] : textFormats)
        if (stored.format == name)
            return std::unique_ptr<RDKit::ROMol>(
                ChemistryHelper::ReadMolecule({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, format)
                    .molecule.release());
    return nullptr;
}

} // namespace

template <class Apply>
bool ObjectArrayCommand::ForEachNode(Quorin::ChemDoc* document, Apply apply) const
{
    if (!document)
        return false;
    for (int i = 0; i < objects_.GetSize(); ++i)
        if (auto* node = NodeOf(*document, objects_[i].oid))
            apply(*node);
    return true;
}

bool CmdSelect::Do(Quorin::ChemDoc* document)
{
    if (document && !GetFlag())
        ForEachBelow(*document->GetTreeRoot(), [](Quorin::TreeNode& node) { node.SetSelected(false); });
    return ForEachNode(document, [](Quorin::TreeNode& node) { node.SetSelected(true); });
}

bool CmdUnSelectAll::Do(Quorin::ChemDoc* document)
{
    if (!document)
        return false;
    ForEachBelow(*document->GetTreeRoot(), [](Quorin::TreeNode& node) { node.SetSelected(false); });
    return true;
}

bool CmdInVisible::Do(Quorin::ChemDoc* document)
{
    return ForEachNode(document, [](Quorin::TreeNode& node) { node.SetVisibility(false); });
}

bool CmdVisible::Do(Quorin::ChemDoc* document)
{
    return ForEachNode(document, [](Quorin::TreeNode& node) { node.SetVisibility(true); });
}

CmdInstantiateObjects::CmdInstantiateObjects(const AbstractModel::ObjectId& id, bool flag, bool second, bool dontFitView)
    : ids_{id}, flag_(flag), second_(second), dontFitView_(dontFitView) {}

CmdInstantiateObjects::CmdInstantiateObjects(const Common::VectorInterface<AbstractModel::ObjectId>& ids, bool flag,
                                             bool second, bool dontFitView)
    : flag_(flag), second_(second), dontFitView_(dontFitView)
{
    ids.CopyTo(ids_, Common::VectorInterface<AbstractModel::ObjectId>::All);
}

bool CmdInstantiateObjects::Do(Quorin::ChemDoc* document)
{
    if (!document)
        return false;
    auto& database = document->GetDatabase();
    for (const auto& id : ids_) {
        const auto* stored = database.FindHeld(id);
        if (id.classType != Quorin::Molecule::classType || !stored || database.GetOnlineObject(id, nullptr))
            continue;
        auto structure = StoredStructure(*stored);
        if (!structure)
            continue;
        auto molecule = std::make_unique<Quorin::Molecule>(std::move(structure), Quorin::ExistingOID{id.key});
        molecule->SetLabel(Common::ToSString(stored->name));
        document->GetTreeRoot()->AddChild(std::move(molecule));
    }
    return true;
}

} // namespace Quorin_Commands
