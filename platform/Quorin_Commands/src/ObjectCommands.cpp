#include <Quorin_Commands/ObjectCommands.h>

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <ChemistryHelper/MoleculeReader.h>

#include <GraphMol/ROMol.h>

#include <Common/Color.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <functional>
#include <unordered_map>
#include <vector>

namespace Quorin_Commands {
namespace {

// The lookup by number is not told the document, so Contains keeps a command from changing an
// object that lies outside it.
Quorin::TreeNode* NodeOf(Quorin::ChemDoc& document, std::uint32_t oid)
{
    auto* object = Quorin::Object::GetObjectA(oid);
    return object && document.Contains(*object) ? dynamic_cast<Quorin::TreeNode*>(object) : nullptr;
}

// Visits a node before its descendants and leaves the starting node out. A child that is not a
// TreeNode is passed over with everything below it.
void ForEachBelow(Quorin::TreeNode& node, const std::function<void(Quorin::TreeNode&)>& apply)
{
    for (const auto& child : node.GetChildren())
        if (auto* childNode = dynamic_cast<Quorin::TreeNode*>(child.get())) {
            apply(*childNode);
            ForEachBelow(*childNode, apply);
        }
}

// The object of a stored record, made again with the record's number: the
// tree of its native form, or a molecule read from its text form. Null when
// the stored form does not read or holds no object of the record's class.
std::unique_ptr<Quorin::TreeNode> LoadStored(const AbstractModel::ObjectId& id,
                                             const DataStorage::StoredObject& stored)
{
    if (!stored.data || stored.data->GetByteCount() == 0)
        return nullptr;
    const auto& bytes = stored.data->Bytes();
    const Quorin::ExistingOID number{id.key};
    if (stored.format == "qvx") {
        auto tree = Quorin::ReadNativeObject(bytes.data(), bytes.size(), number);
        // The class is known only once the tree has been read, so a mismatch drops the whole tree
        // here.
        if (tree && tree->GetClassType() != id.classType)
            tree.reset();
        return tree;
    }
    // The text formats below yield only molecules, so a record of another class stops before its
    // text is parsed.
    if (id.classType != Quorin::Molecule::classType)
        return nullptr;
    using Format = ChemistryHelper::MoleculeFormat;
    const std::pair<const char*, Format> textFormats[] = {{"mol", Format::Mol}, {"mol2", Format::Mol2}, {"pdb", Format::Pdb}};
    for (const auto& [name, format] : textFormats) {
        if (stored.format != name)
            continue;
        auto read = ChemistryHelper::ReadMolecule({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, format);
        if (!read.molecule)
            return nullptr;
        // Ownership moves from the read result into the new Molecule.
        return std::make_unique<Quorin::Molecule>(std::unique_ptr<RDKit::ROMol>(read.molecule.release()), number);
    }
    return nullptr;
}

// What the record says of the object, which may have been set while it was
// stored, goes to the top object: its label, selection, visibility, lock, a
// colour set on the record, and the record's values of the user properties
// that the top object holds (with the object's flags). Other names of the
// record, calculated figures among them, stay the record's.
void TakeRecordState(Quorin::TreeNode& top, const DataStorage::StoredObject& stored)
{
    top.SetLabel(Common::ToSString(stored.name));
    top.SetSelected(stored.selected);
    top.SetVisibility(stored.visible);
    top.SetVisibilityLocked(stored.visibilityLocked);
    const auto colourName = Common::StringLoader::Instance().GetString(0x1100018);
    for (const auto& [name, value] : stored.properties) {
        if (name == colourName) {
            if (const auto* colour = boost::any_cast<Common::Color>(&value))
                top.SetColor(*colour);
            continue;
        }
        const auto userName = Common::ToSString(name);
        boost::any held;
        if (top.GetUserPropertyValue(userName, held))
            top.SetUserPropertyValue(userName, value);
    }
}

// Loads a stored object that is not loaded under the parent that its record
// names while that is loaded, else under the tree root.
void LoadStoredObject(Quorin::ChemDoc& document, const AbstractModel::ObjectId& id)
{
    auto& database = document.GetDatabase();
    const auto* stored = database.FindHeld(id);
    if (!stored || database.GetOnlineObject(id, nullptr))
        return;
    auto object = LoadStored(id, *stored);
    if (!object)
        return;
    TakeRecordState(*object, *stored);
    auto* parent = dynamic_cast<Quorin::TreeNode*>(database.GetOnlineObject(stored->parent, nullptr));
    (parent ? *parent : *document.GetTreeRoot()).AddChild(std::move(object));
}

} // namespace

// Applies in list order; a number listed twice is applied twice, which does no harm while apply
// sets a fixed value.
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
    // Without the flag the new selection replaces the old one. Clearing has to come first, or it
    // would undo the selecting below.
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
    // A record's parent that the list holds loads first, wherever it stands:
    // each entry goes after the chain of its parents in the list, each entry
    // visited once, a chain that comes round again cut there.
    std::unordered_map<AbstractModel::ObjectId, std::size_t> places;
    places.reserve(ids_.size());
    for (std::size_t i = 0; i < ids_.size(); ++i)
        places.emplace(ids_[i], i);
    std::vector<bool> visited(ids_.size());
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        for (std::size_t at = i; !visited[at];) {
            visited[at] = true;
            chain.push_back(at);
            const auto* stored = database.FindHeld(ids_[at]);
            const auto parent = stored ? places.find(stored->parent) : places.end();
            if (parent == places.end())
                break;
            at = parent->second;
        }
        for (; !chain.empty(); chain.pop_back())
            LoadStoredObject(*document, ids_[chain.back()]);
    }
    return true;
}

} // namespace Quorin_Commands
