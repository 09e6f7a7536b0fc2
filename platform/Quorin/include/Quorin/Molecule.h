#pragma once
// A loaded molecule with real chemistry, and the import that makes molecules
// from MOL and SD text.
//
// Stand-in decisions: a molecule keeps its structure as read; its figures are
// computed by the chemistry helper that the toolkit stand-in shares, so a
// loaded molecule and the same molecule stored as text give the same values.
// Partial charges (Gasteiger) are assigned once per structure, when their sum
// is first asked for, and kept: GetSumOfPartialCharges and
// CalculateSumOfPartialCharges both answer the kept sum, and every
// replacement of the structure (an edit, RemoveHydrogens) drops it. For a
// molecule with an element that has no Gasteiger parameters (selenium, tin,
// metals) the sum is not a number, and every other figure is as usual.
// Editing a molecule's atoms or bonds replaces its structure with the edited
// copy, which must sanitize (else nothing changes and the edit answers
// false), and raises the matching Atom3d or Bondable event for the
// registrations that include the molecule's parts.

#include <Quorin/Object.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RDKit {
class ROMol;
}

namespace Quorin {

class ChemDoc;

class Molecule : public TreeNode {
public:
    static constexpr ClassType classType = 2;
    static constexpr ClassType GetStaticClassType() { return classType; }

    // A molecule without atoms.
    Molecule();
    explicit Molecule(std::unique_ptr<RDKit::ROMol> structure);
    Molecule(std::unique_ptr<RDKit::ROMol> structure, ExistingOID oid);
    ~Molecule() override;

    virtual float CalculateMolWeight() const;
    virtual double CalculateExactWeight() const;
    virtual double CalculateFastVolume() const;
    virtual double CalculateSumOfFormalCharges() const;
    virtual double CalculateSumOfPartialCharges() const;
    virtual double GetSumOfPartialCharges() const;
    virtual std::string CalculateMolFormula() const;
    virtual std::string CalculateComposition(bool percent) const;
    virtual int CalculateNumberAtoms() const;


    const RDKit::ROMol& GetStructure() const { return *structure_; }

    // Edits of the structure; atoms by index, bonds by their two atoms.
    bool MoveAtom(unsigned atom, double x, double y, double z);
    bool AddAtom(int atomicNumber);
    bool RemoveAtom(unsigned atom);
    bool SetAtomicNumber(unsigned atom, int atomicNumber);
    bool AddBond(unsigned first, unsigned second, int order);
    bool RemoveBond(unsigned first, unsigned second);
    bool SetBondOrder(unsigned first, unsigned second, int order);
    // Removes the hydrogens that are written as atoms. The hydrogen set is
    // accepted; every set removes all that RDKit can imply.
    void RemoveHydrogens(int hydrogenSet);
    // The structure as MOL text, which ReadStructure reads back.
    std::string GetMolText() const;
    std::unique_ptr<Object> CopyWithoutChildren() const override;

protected:
    // A molecule of a class derived from Molecule.
    Molecule(std::unique_ptr<RDKit::ROMol> structure, ClassType type);
    Molecule(std::unique_ptr<RDKit::ROMol> structure, ClassType type, ExistingOID oid);
    // Adds the eight calculated figures, read-only, named as the framework's
    // texts name them.
    void AppendProperties(ObjectProperty::Array& properties) const override;
    ObjectProperty GetIntrinsicProperty(const std::string& name) const override;

private:
    // Applies edit to a copy of the structure; on success the copy replaces
    // it and the event is raised.
    template <class Edit>
    bool EditStructure(ClassType eventClass, int event, Edit edit);

    // Replaces the structure and drops what was kept of the old one.
    void ReplaceStructure(std::unique_ptr<RDKit::ROMol> structure);

    std::unique_ptr<RDKit::ROMol> structure_;
    // The sum of the structure's partial charges, once assigned.
    mutable std::optional<double> partialChargeSum_;
};

// A molecule that is a protein: a class of its own for the tables.
class Protein : public Molecule {
public:
    static constexpr ClassType classType = 6;
    explicit Protein(std::unique_ptr<RDKit::ROMol> structure);
    Protein(std::unique_ptr<RDKit::ROMol> structure, ExistingOID oid);
    std::unique_ptr<Object> CopyWithoutChildren() const override;
};

// One atom of the molecule above it, read from that molecule's structure on
// every request, so it follows the molecule's atom changes. Stand-in
// decision: outside a molecule, or past its atoms, an atom has an empty
// element and lies at the origin.
class Atom3d : public TreeNode {
public:
    static constexpr ClassType classType = 4;
    explicit Atom3d(unsigned int index) : TreeNode(classType, false), index_(index) {}

    unsigned int GetAtomIndex() const { return index_; }
    std::unique_ptr<Object> CopyWithoutChildren() const override;

protected:
    // Adds "Element" and "Position" (fields X, Y and Z).
    void AppendProperties(ObjectProperty::Array& properties) const override;
    ObjectProperty GetIntrinsicProperty(const std::string& name) const override;

private:
    unsigned int index_;
};

struct ImportResult {
    std::vector<Molecule*> molecules;
    // One line per record that could not be read: "record N (line L): reason",
    // L the file line that the reason names, else the record's first line.
    std::vector<std::string> failures;
};

// Told after each record is read: the records read so far and how many the
// text holds.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// A molecule read from MOL text, or null with the reason in failure.
std::unique_ptr<RDKit::ROMol> ReadStructure(std::string_view molText, std::string& failure);

// Reads every record of MOL or SD text into molecules under the document's
// tree root, each labelled with its record's title line, Windows line ends
// read as plain ones; with atoms, each molecule gets one Atom3d child per
// atom, labelled by element and number. Progress, when given, hears of each
// record read.
ImportResult ImportMolecules(ChemDoc& document, std::string_view text, bool atoms = false,
                             const ImportProgress& progress = {});

} // namespace Quorin
