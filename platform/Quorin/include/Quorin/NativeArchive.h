#pragma once
// The molecular library's native object form ("qvx"): a file type text, a
// version word, then one object tree read and written through a compression
// archive.
//
// Stand-in decisions:
// - The file types are "Quorin Object Archive 2" (current) and
//   "Quorin Object Archive 1" (legacy); both share one layout, and the word
//   after the file type is 2 or 1 to match, ignored when read.
// - The compression archive passes its bytes through unchanged.
// - The tree, little-endian, as CArchive writes it:
//     object   := WORD class type, DWORD object number, CStringA label,
//                 BYTE flags (1 visible, 2 active, 4 selected, 8 selectable,
//                 16 visibility locked, 32 properties follow the payload),
//                 DWORD colour, payload, properties (with flag 32 only),
//                 DWORD child count, then that many objects
//     payload  := for a molecule or a protein, CStringA holding its MOL
//                 block; for an atom, DWORD its atom index; nothing for the
//                 other classes
//     properties := DWORD count, then that many of: CStringA name, DWORD
//                 flags (as the object keeps them: 1 readable, 2 writable,
//                 8 hidden), BYTE type number, value
//     value    := by type number: 1 bool (BYTE 1 or 0), 2 short, 3 unsigned
//                 short, 4 int, 5 unsigned int, 6 long, 7 unsigned long,
//                 8 float, 9 double (each the bits of its own size, 2, 2,
//                 4, 4, 8, 8, 4 and 8 bytes), 10 narrow text (CStringA),
//                 11 wide text (DWORD count, a DWORD per character),
//                 12 Common::Color (DWORD), 13 Geometry::Point2d and
//                 14 Geometry::Point3d (two and three doubles)
//   An object's user properties are written in the order in which they
//   were first set, and only with flag 32, which the writer sets for an
//   object that has any: a tree without them is written as before the block
//   existed. A user property of any other type is not written, so that a
//   tree holding one is never stored (WriteVerifiedNativeObject). The reader
//   ignores the flag bits 64 and 128, and refuses a property count or wide
//   text longer than the bytes left, and a type number outside the list.
//   Texts (labels, MOL blocks) are read with their length, NUL bytes kept.
//   The MOL block is V2000 (four decimals) unless the molecule needs V3000
//   (six decimals): more than 999 atoms or bonds, or a coordinate outside
//   what the V2000 field holds.
//   The known classes are Molecule, Protein, Conformation, Residue and Atom,
//   each read back as an object of its own type; the object number is
//   written so that a whole-document import can map references, and a tree
//   read with model identifier 0 is outside any document. Visibility and
//   the other flags are each object's own, read back with the plain setters.
// - IsReadable answers whether ReadObjects reads a tree back: every object of
//   it is of a known class and of that class's own type (no other object
//   writes the payload that its class number promises), every molecule has
//   atoms (the chemistry reader refuses a structure text without), and the
//   tree is no deeper than MaxDepth. WriteVerifiedNativeObject checks this
//   first.
// - WriteVerifiedNativeObject is how a tree is stored: it writes the form,
//   reads it back as ReadObjects does (numbered afresh, so that nothing is
//   taken from the loaded objects) and compares, object by object in tree
//   order: classes, labels, flags and colours, user properties (name,
//   flags, type and value, NaN bits included), an atom's index, and for each
//   molecule its atoms (element, formal charge, isotope, hydrogen count,
//   radical electrons), its bonds as unordered atom pairs with their type
//   and its coordinates within half a unit of the last decimal written.
//   A coordinate that is not finite never compares equal, so such a
//   molecule is never stored; nor is one that its MOL block would change
//   (three radical electrons on an atom, say).
// - ReadObjects numbers every object it makes afresh, so that a copy never
//   takes the number of a loaded object. It refuses (CArchiveException) an
//   unknown class, a child count or text length larger than the bytes left,
//   a tree deeper than MaxDepth and a MOL block that does not read; what it
//   had read is freed before the exception leaves. Given a parent tree node,
//   it adds the tree as the parent's last child, and the parent owns it;
//   otherwise the caller owns the result. The progress monitor is accepted
//   and not used.
// - ImportObject made for an object imports a native form into that
//   object's document: ImportChemDoc reads the file type, the version and
//   the tree, adds the tree beside the target (under the target's parent)
//   and deletes the target, so that the tree takes its place. It answers
//   false, with nothing changed, for a file type that is not the native one
//   or a target that is not a tree node of the document below a parent;
//   a form that does not read throws, as ReadObjects does, with nothing
//   changed. The flag is accepted and not used.

#include <Quorin/Object.h>

#include <Common/ProgressMonitor.h>
#include <Windows/Archive.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Quorin {

class ChemDoc;

class ImportObject {
public:
    static CStringA GetObjectFileType();
    static CStringA GetLegacyObjectFileType();

    ImportObject(const AbstractModel::ObjectId& target, bool);
    bool ImportChemDoc(CArchive& archive, ChemDoc* document, Common::IProgressMonitor* monitor);

private:
    AbstractModel::ObjectId target_;
};

class CompressionArchive {
public:
    explicit CompressionArchive(CArchive& archive) : archive_(archive) {}

    CArchive& GetArchive() const { return archive_; }
    std::uint64_t GetBytesLeft() const { return archive_.GetBytesLeft(); }

    template <class Value>
    CompressionArchive& operator<<(const Value& value)
    {
        archive_ << value;
        return *this;
    }
    template <class Value>
    CompressionArchive& operator>>(Value& value)
    {
        archive_ >> value;
        return *this;
    }

private:
    CArchive& archive_;
};

class Catalog {
public:
    static constexpr int MaxDepth = 64;

    static Object* ReadObjects(CompressionArchive& archive, AbstractModel::ModelId model, Object* parent,
                               Common::IProgressMonitor* monitor);
    static void WriteObjects(CompressionArchive& archive, const Object& object);
    static bool IsReadable(const Object& object);
};

// The whole native form of an object and the objects below it.
std::vector<BYTE> WriteNativeObject(const Object& object);
// The same, once it has been read back as a tree of its own and found to
// hold all of the object that the form keeps; empty when the object is not
// readable (Catalog::IsReadable), or its form does not read or reads back
// otherwise.
std::vector<BYTE> WriteVerifiedNativeObject(const Object& object);
// The object tree of a native form, or null when the bytes are not one.
std::unique_ptr<Object> ReadNativeObject(const BYTE* bytes, std::size_t size);
// The same, as when a stored object is loaded again: its top object takes
// the stored object's number, and the others are numbered afresh. Null also
// when the top object is not of a class that can be held offline (Molecule,
// Protein, Conformation).
std::unique_ptr<TreeNode> ReadNativeObject(const BYTE* bytes, std::size_t size, ExistingOID topNumber);

} // namespace Quorin
