// Reading and writing the native object form.
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include "NativeProperties.h"
#include "NativeReading.h"

#include <ChemistryHelper/MoleculeWriters.h>

#include <GraphMol/ROMol.h>

#include <optional>
#include <utility>

namespace Quorin {
namespace {

enum Flag : BYTE { Visible = 1, Active = 2, Selected = 4, Selectable = 8, VisibilityLocked = 16, Properties = 32 };

// The fewest bytes an object takes: class, number, empty label, flags,
// colour and child count.
constexpr std::uint64_t SmallestObject = 2 + 4 + 1 + 1 + 4 + 4;

std::unique_ptr<RDKit::ROMol> ReadMolBlock(CompressionArchive& archive)
{
    std::string failure;
    auto structure = ReadStructure(ReadText(archive), failure);
    if (!structure)
        Refuse(CArchiveException::badSchema);
    return structure;
}

// A node of an offline-able class, taking the given number when there is one.
template <class Node, class... Arguments>
std::unique_ptr<TreeNode> MakeOfflineable(const std::optional<ExistingOID>& number, Arguments&&... arguments)
{
    // The number goes last, so each class used here needs a constructor with its usual arguments
    // followed by an ExistingOID.
    if (number)
        return std::make_unique<Node>(std::forward<Arguments>(arguments)..., *number);
    return std::make_unique<Node>(std::forward<Arguments>(arguments)...);
}

// Has to name the same classes for which MakeNode passes the number on; for another class the
// number would be dropped without notice.
bool IsOfflineableClass(WORD classType)
{
    return classType == Molecule::classType || classType == Protein::classType
        || classType == Conformation::classType;
}

// The object of a class read from the archive, with its payload; ReadTree
// gives a number to an object of an offline-able class only.
std::unique_ptr<TreeNode> MakeNode(WORD classType, CompressionArchive& archive,
                                   const std::optional<ExistingOID>& number)
{
    // The payload lies between the colour and the child count, so each case must read just what
    // WriteTree wrote: a MOL text for molecules and proteins, an index for atoms and nothing for
    // the others.
    switch (classType) {
    case Molecule::classType:
        return MakeOfflineable<Molecule>(number, ReadMolBlock(archive));
    case Protein::classType:
        return MakeOfflineable<Protein>(number, ReadMolBlock(archive));
    case Conformation::classType:
        return MakeOfflineable<Conformation>(number);
    case Residue::classType:
        return std::make_unique<Residue>();
    case Atom3d::classType: {
        DWORD index = 0;
        archive >> index;
        return std::make_unique<Atom3d>(index);
    }
    default:
        Refuse(CArchiveException::badClass);
    }
}

// Whether the molecule's structure reads back: the chemistry reader refuses
// a text without atoms.
bool HasAtoms(const Molecule* molecule) { return molecule && molecule->GetStructure().getNumAtoms() > 0; }

// Whether MakeNode makes an object like this one: of a class that it knows,
// and of that class's own type.
bool IsKnown(const Object& object)
{
    // The class number alone does not settle it: the cast also checks the object's real type,
    // since a different type under a known number would come back as something else. A class added
    // to MakeNode needs a case here too.
    switch (object.GetClassType()) {
    case Molecule::classType:
        return HasAtoms(dynamic_cast<const Molecule*>(&object));
    case Protein::classType:
        return HasAtoms(dynamic_cast<const Protein*>(&object));
    case Conformation::classType:
        return dynamic_cast<const Conformation*>(&object) != nullptr;
    case Residue::classType:
        return dynamic_cast<const Residue*>(&object) != nullptr;
    case Atom3d::classType:
        return dynamic_cast<const Atom3d*>(&object) != nullptr;
    default:
        return false;
    }
}

// Counts depth from 1 as ReadTree does, so a tree that passes is not refused for its depth on
// reading. One unreadable descendant makes the whole tree unreadable, which lets OfflineObject
// decline before it removes anything.
bool IsReadableAt(const Object& object, int depth)
{
    if (depth > Catalog::MaxDepth || !IsKnown(object))
        return false;
    for (int i = 0; i < object.GetNumChildren(); ++i)
        if (!IsReadableAt(*object.GetChild(i), depth + 1))
            return false;
    return true;
}

// The top object takes topNumber, when given; every other object is
// numbered afresh.
std::unique_ptr<TreeNode> ReadTree(CompressionArchive& archive, int depth,
                                   const std::optional<ExistingOID>& topNumber = std::nullopt)
{
    if (depth > Catalog::MaxDepth)
        Refuse(CArchiveException::badSchema);
    WORD classType = 0;
    DWORD number = 0, color = 0;
    BYTE flags = 0;
    archive >> classType >> number;
    const auto label = ReadText(archive);
    archive >> flags >> color;
    if (topNumber && !IsOfflineableClass(classType))
        Refuse(CArchiveException::badClass);
    auto node = MakeNode(classType, archive, topNumber);
    if (flags & Properties)
        NativeProperties::Read(archive, *node);
    node->SetLabel(label);
    node->SetVisibility((flags & Visible) != 0);
    node->SetActive((flags & Active) != 0);
    node->SetSelected((flags & Selected) != 0);
    node->SetSelectable((flags & Selectable) != 0);
    node->SetVisibilityLocked((flags & VisibilityLocked) != 0);
    node->SetColor(color);
    DWORD children = 0;
    archive >> children;
    if (children > archive.GetBytesLeft() / SmallestObject)
        Refuse(CArchiveException::badIndex);
    for (DWORD i = 0; i < children; ++i)
        node->AddChild(ReadTree(archive, depth + 1));
    return node;
}

// The tree of a native form, or null when the bytes are not one.
std::unique_ptr<TreeNode> ReadNative(const BYTE* bytes, std::size_t size, const std::optional<ExistingOID>& topNumber)
{
    // The upper limit keeps the cast to UINT below from cutting the size short.
    if (!bytes || size == 0 || size > 0xFFFFFFFFu)
        return nullptr;
    try {
        // The file is only read from, so the bytes stay as they are.
        CMemFile file(const_cast<BYTE*>(bytes), static_cast<UINT>(size));
        CArchive archive(&file, CArchive::load);
        CStringA fileType;
        DWORD version = 0;
        archive >> fileType;
        if (fileType != ImportObject::GetObjectFileType() && fileType != ImportObject::GetLegacyObjectFileType())
            return nullptr;
        // Read to get to the objects behind it; both file types and each version then take the
        // same path.
        archive >> version;
        CompressionArchive compression(archive);
        return ReadTree(compression, 1, topNumber);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Whether two objects agree in what the native form keeps of one object:
// class, label, flags, colour, payload and user properties.
bool SameObject(const Object& read, const Object& written)
{
    if (read.GetClassType() != written.GetClassType() || read.GetLabel() != written.GetLabel()
        || read.IsVisible() != written.IsVisible() || read.GetColor() != written.GetColor()
        || read.GetNumChildren() != written.GetNumChildren() || !NativeProperties::AreReadBackOf(read, written))
        return false;
    const auto* readNode = dynamic_cast<const TreeNode*>(&read);
    const auto* writtenNode = dynamic_cast<const TreeNode*>(&written);
    if (!readNode || !writtenNode || readNode->IsActive() != writtenNode->IsActive()
        || readNode->IsSelected() != writtenNode->IsSelected() || readNode->IsSelectable() != writtenNode->IsSelectable()
        || readNode->IsVisibilityLocked() != writtenNode->IsVisibilityLocked())
        return false;
    if (const auto* molecule = dynamic_cast<const Molecule*>(&written)) {
        const auto* readMolecule = dynamic_cast<const Molecule*>(&read);
        return readMolecule
            && ChemistryHelper::IsReadBackOfMolBlock(readMolecule->GetStructure(), molecule->GetStructure());
    }
    if (const auto* atom = dynamic_cast<const Atom3d*>(&written)) {
        const auto* readAtom = dynamic_cast<const Atom3d*>(&read);
        return readAtom && readAtom->GetAtomIndex() == atom->GetAtomIndex();
    }
    return true;
}

// Whether read, a tree read from the native form of written, holds all that
// the form keeps of it, object by object in tree order.
bool IsReadBackOf(const Object& read, const Object& written)
{
    if (!SameObject(read, written))
        return false;
    for (int i = 0; i < written.GetNumChildren(); ++i)
        if (!IsReadBackOf(*read.GetChild(i), *written.GetChild(i)))
            return false;
    return true;
}

void WriteTree(CompressionArchive& archive, const Object& object)
{
    const auto* node = dynamic_cast<const TreeNode*>(&object);
    BYTE flags = object.IsVisible() ? Visible : 0;
    if (node)
        flags |= (node->IsActive() ? Active : 0) | (node->IsSelected() ? Selected : 0) |
                 (node->IsSelectable() ? Selectable : 0) | (node->IsVisibilityLocked() ? VisibilityLocked : 0);
    if (NativeProperties::HasAny(object))
        flags |= Properties;
    archive << WORD(object.GetClassType()) << DWORD(object.GetOID()) << CStringA(object.GetLabel()) << flags
            << DWORD(object.GetColor());
    if (const auto* molecule = dynamic_cast<const Molecule*>(&object))
        archive << CStringA(molecule->GetMolText());
    if (const auto* atom = dynamic_cast<const Atom3d*>(&object))
        archive << DWORD(atom->GetAtomIndex());
    if (flags & Properties)
        NativeProperties::Write(archive, object);
    const auto childCount = node ? node->GetChildren().size() : 0;
    archive << DWORD(childCount);
    for (std::size_t i = 0; i < childCount; ++i)
        WriteTree(archive, *node->GetChildren()[i]);
}

} // namespace

// The readers compare these texts exactly, so changing one shuts out the archives that carry it.
CStringA ImportObject::GetObjectFileType() { return "Quorin Object Archive 2"; }
CStringA ImportObject::GetLegacyObjectFileType() { return "Quorin Object Archive 1"; }

ImportObject::ImportObject(const AbstractModel::ObjectId& target, bool) : target_(target) {}

// Puts the archive's tree in the place of the target object, under the same parent but with new
// numbers. The tree root cannot be replaced, as it has no parent.
bool ImportObject::ImportChemDoc(CArchive& archive, ChemDoc* document, Common::IProgressMonitor* monitor)
{
    auto* target = document ? Object::GetObjectA(target_.key) : nullptr;
    auto* parent = target ? dynamic_cast<TreeNode*>(target->GetParent()) : nullptr;
    if (!parent || !document->Contains(*target))
        return false;
    CStringA fileType;
    DWORD version = 0;
    archive >> fileType;
    if (fileType != GetObjectFileType() && fileType != GetLegacyObjectFileType())
        return false;
    archive >> version;
    CompressionArchive compression(archive);
    // With a null parent the tree is not attached while it is read, so an exception from reading
    // leaves the document unchanged.
    std::unique_ptr<Object> tree(Catalog::ReadObjects(compression, document->GetModelId(), nullptr, monitor));
    document->AddChild(*parent, std::move(tree));
    // Deleted last, when the replacement is already in the tree.
    document->DeleteObject(target);
    return true;
}

Object* Catalog::ReadObjects(CompressionArchive& archive, AbstractModel::ModelId, Object* parent,
                             Common::IProgressMonitor*)
{
    auto* parentNode = dynamic_cast<TreeNode*>(parent);
    if (parent && !parentNode)
        return nullptr;
    auto tree = ReadTree(archive, 1);
    // With a parent, the parent owns the tree and the pointer is only a view of it; without one,
    // the caller must take ownership, as ImportChemDoc does.
    return parentNode ? parentNode->AddChild(std::move(tree)) : tree.release();
}

void Catalog::WriteObjects(CompressionArchive& archive, const Object& object) { WriteTree(archive, object); }

bool Catalog::IsReadable(const Object& object) { return IsReadableAt(object, 1); }

std::vector<BYTE> WriteNativeObject(const Object& object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    archive << ImportObject::GetObjectFileType() << DWORD(2);
    CompressionArchive compression(archive);
    Catalog::WriteObjects(compression, object);
    // The archive buffers its output, so it has to be closed before Detach; otherwise the last
    // bytes could be missing from the result.
    archive.Close();
    return file.Detach();
}

std::vector<BYTE> WriteVerifiedNativeObject(const Object& object)
{
    if (!Catalog::IsReadable(object))
        return {};
    auto bytes = WriteNativeObject(object);
    const auto read = ReadNativeObject(bytes.data(), bytes.size());
    if (!read || !IsReadBackOf(*read, object))
        return {};
    return bytes;
}

// The top object gets a new number here, whatever number the bytes hold; the overload below gives
// it topNumber instead. Both return null for bytes that cannot be read.
std::unique_ptr<Object> ReadNativeObject(const BYTE* bytes, std::size_t size)
{
    return ReadNative(bytes, size, std::nullopt);
}

std::unique_ptr<TreeNode> ReadNativeObject(const BYTE* bytes, std::size_t size, ExistingOID topNumber)
{
    return ReadNative(bytes, size, topNumber);
}

} // namespace Quorin
