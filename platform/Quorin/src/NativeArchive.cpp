// Reading and writing the native object form.
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <GraphMol/ROMol.h>

namespace Quorin {
namespace {

enum Flag : BYTE { Visible = 1, Active = 2, Selected = 4, Selectable = 8, VisibilityLocked = 16 };

// The fewest bytes an object takes: class, number, empty label, flags,
// colour and child count.
constexpr std::uint64_t SmallestObject = 2 + 4 + 1 + 1 + 4 + 4;

[[noreturn]] void Refuse(CArchiveException::Cause cause) { throw CArchiveException(cause); }

std::unique_ptr<TreeNode> MakeNode(WORD classType, CompressionArchive& archive)
{
    switch (classType) {
    case Molecule::classType: {
        CStringA molText;
        archive >> molText;
        std::string failure;
        auto structure = ReadStructure(molText.GetString(), failure);
        if (!structure)
            Refuse(CArchiveException::badSchema);
        return std::make_unique<Molecule>(std::move(structure));
    }
    case Conformation::classType:
        return std::make_unique<Conformation>();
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

std::unique_ptr<TreeNode> ReadTree(CompressionArchive& archive, int depth)
{
    if (depth > Catalog::MaxDepth)
        Refuse(CArchiveException::badSchema);
    WORD classType = 0;
    DWORD number = 0, color = 0;
    CStringA label;
    BYTE flags = 0;
    archive >> classType >> number >> label >> flags >> color;
    auto node = MakeNode(classType, archive);
    node->SetLabel(label.GetString());
    node->SetVisible((flags & Visible) != 0);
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

void WriteTree(CompressionArchive& archive, const Object& object)
{
    const auto* node = dynamic_cast<const TreeNode*>(&object);
    BYTE flags = object.IsVisible() ? Visible : 0;
    if (node)
        flags |= (node->IsActive() ? Active : 0) | (node->IsSelected() ? Selected : 0) |
                 (node->IsSelectable() ? Selectable : 0) | (node->IsVisibilityLocked() ? VisibilityLocked : 0);
    archive << WORD(object.GetClassType()) << DWORD(object.GetOID()) << CStringA(object.GetLabel()) << flags
            << DWORD(object.GetColor());
    if (const auto* molecule = dynamic_cast<const Molecule*>(&object))
        archive << CStringA(molecule->GetMolText());
    if (const auto* atom = dynamic_cast<const Atom3d*>(&object))
        archive << DWORD(atom->GetAtomIndex());
    const auto childCount = node ? node->GetChildren().size() : 0;
    archive << DWORD(childCount);
    for (std::size_t i = 0; i < childCount; ++i)
        WriteTree(archive, *node->GetChildren()[i]);
}

} // namespace

CStringA ImportObject::GetObjectFileType() { return "Quorin Object Archive 2"; }
CStringA ImportObject::GetLegacyObjectFileType() { return "Quorin Object Archive 1"; }

ImportObject::ImportObject(const AbstractModel::ObjectId& target, bool) : target_(target) {}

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
    std::unique_ptr<Object> tree(Catalog::ReadObjects(compression, document->GetModelId(), nullptr, monitor));
    document->AddChild(*parent, std::move(tree));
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
    return parentNode ? parentNode->AddChild(std::move(tree)) : tree.release();
}

void Catalog::WriteObjects(CompressionArchive& archive, const Object& object) { WriteTree(archive, object); }

std::vector<BYTE> WriteNativeObject(const Object& object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    archive << ImportObject::GetObjectFileType() << DWORD(2);
    CompressionArchive compression(archive);
    Catalog::WriteObjects(compression, object);
    archive.Close();
    return file.Detach();
}

std::unique_ptr<Object> ReadNativeObject(const BYTE* bytes, std::size_t size)
{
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
        archive >> version;
        CompressionArchive compression(archive);
        return std::unique_ptr<Object>(Catalog::ReadObjects(compression, 0, nullptr, nullptr));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Quorin
