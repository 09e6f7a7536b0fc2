#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <ChemistryHelper/AtomRecord.h>
#include <ChemistryHelper/MoleculeFigures.h>
#include <ChemistryHelper/MoleculeReader.h>
#include <ChemistryHelper/MoleculeWriters.h>

#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace Quorin {

// Starts with an empty structure rather than a null one, because the figures and edits dereference
// structure_ without a test.
Molecule::Molecule() : Molecule(std::make_unique<RDKit::ROMol>()) {}

Molecule::Molecule(std::unique_ptr<RDKit::ROMol> structure) : Molecule(std::move(structure), classType) {}

// The class type is passed in so that Protein can share this constructor and still register under
// its own class.
Molecule::Molecule(std::unique_ptr<RDKit::ROMol> structure, ClassType type)
    : TreeNode(type, true), structure_(std::move(structure)) {}

Molecule::Molecule(std::unique_ptr<RDKit::ROMol> structure, ExistingOID oid)
    : Molecule(std::move(structure), classType, oid) {}

// Takes over a number that already exists, for an object that comes back under its old identifier.
Molecule::Molecule(std::unique_ptr<RDKit::ROMol> structure, ClassType type, ExistingOID oid)
    : TreeNode(type, oid), structure_(std::move(structure)) {}

Molecule::~Molecule() = default;

namespace {

constexpr unsigned ReadOnly = ObjectProperty::Readable | ObjectProperty::Visible;

ObjectProperty Figure(const std::string& name, ObjectProperty::PropertyType type, const char* typeName,
                      const std::string& text, std::vector<ObjectProperty::Field> fields = {})
{
    return ObjectProperty::Make(CStringA(name), type, typeName, CStringA(text), ReadOnly, std::move(fields));
}

// The framework's texts of the calculated figures, in the order listed.
const std::vector<std::string>& FigureNames()
{
    // The texts are fetched once, at the first call. A name's position here is its case number in
    // GetIntrinsicProperty, so a figure that is added or moved has to change in both places.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> texts;
        for (std::uint32_t id : {0x110000B, 0x110000C, 0x110000D, 0x110000E, 0x110000F, 0x1100010, 0x110001D, 0x110001E})
            texts.push_back(Common::ToSString(Common::StringLoader::Instance().GetString(id)));
        return texts;
    }();
    return names;
}

void AddAtoms(Molecule& molecule)
{
    const unsigned int count = molecule.GetStructure().getNumAtoms();
    for (unsigned int index = 0; index < count; ++index) {
        auto atom = std::make_unique<Atom3d>(index);
        ChemistryHelper::AtomRecord record;
        ChemistryHelper::GetAtomRecord(molecule.GetStructure(), index, record);
        // The number is the atom's place in the whole structure, not a count per element: the
        // atoms C, C, O are labelled C1, C2 and O3.
        atom->SetLabel(record.element + std::to_string(index + 1));
        molecule.AddChild(std::move(atom));
    }
}

} // namespace

void Molecule::AppendProperties(ObjectProperty::Array& properties) const
{
    TreeNode::AppendProperties(properties);
    for (const auto& name : FigureNames())
        properties.push_back(GetIntrinsicProperty(name));
}

ObjectProperty Molecule::GetIntrinsicProperty(const std::string& name) const
{
    const auto& names = FigureNames();
    // A name that is not in the list gives the position 8, one past the last, and so falls to the
    // default case and the base class.
    switch (std::find(names.begin(), names.end(), name) - names.begin()) {
    case 0: return Figure(name, 0, "int", ObjectProperty::NumberText(CalculateNumberAtoms()));
    case 1: return Figure(name, 1, "CString", CalculateComposition(false));
    case 2: return Figure(name, 1, "CString", CalculateMolFormula());
    case 3: return Figure(name, 0, "double", ObjectProperty::NumberText(CalculateFastVolume()));
    case 4: return Figure(name, 0, "double", ObjectProperty::NumberText(double(CalculateMolWeight())));
    case 5: return Figure(name, 0, "double", ObjectProperty::NumberText(CalculateExactWeight()));
    case 6: return Figure(name, 0, "int", ObjectProperty::NumberText(int(CalculateSumOfFormalCharges())));
    case 7: return Figure(name, 0, "double", ObjectProperty::NumberText(GetSumOfPartialCharges()));
    default: return TreeNode::GetIntrinsicProperty(name);
    }
}

Protein::Protein(std::unique_ptr<RDKit::ROMol> structure) : Molecule(std::move(structure), classType) {}

Protein::Protein(std::unique_ptr<RDKit::ROMol> structure, ExistingOID oid)
    : Molecule(std::move(structure), classType, oid) {}

// Without this override a copied protein would become a plain Molecule, as the inherited method
// builds that type. Children are left to the caller, such as CopySubtree.
std::unique_ptr<Object> Protein::CopyWithoutChildren() const
{
    auto copy = std::make_unique<Protein>(std::make_unique<RDKit::ROMol>(GetStructure()));
    CopyAttributesTo(*copy);
    return copy;
}

std::unique_ptr<Object> Atom3d::CopyWithoutChildren() const
{
    // The index is copied as it is, so it names the right atom only below a molecule with the same
    // atom order.
    auto copy = std::make_unique<Atom3d>(index_);
    CopyAttributesTo(*copy);
    return copy;
}

void Atom3d::AppendProperties(ObjectProperty::Array& properties) const
{
    TreeNode::AppendProperties(properties);
    for (const char* name : {"Element", "Position"})
        properties.push_back(GetIntrinsicProperty(name));
}

ObjectProperty Atom3d::GetIntrinsicProperty(const std::string& name) const
{
    if (name != "Element" && name != "Position")
        return TreeNode::GetIntrinsicProperty(name);
    ChemistryHelper::AtomRecord record;
    // Only the direct parent is tried. An atom without a molecule as its parent reports the values
    // of a fresh record instead of failing.
    if (const auto* molecule = dynamic_cast<const Molecule*>(GetParent()))
        ChemistryHelper::GetAtomRecord(molecule->GetStructure(), index_, record);
    if (name == "Element")
        return Figure(name, 1, "CString", record.element);
    const std::string x = ObjectProperty::NumberText(record.x), y = ObjectProperty::NumberText(record.y), z = ObjectProperty::NumberText(record.z);
    return Figure(name, 5, "Point3d", x + " " + y + " " + z, {{"X", x}, {"Y", y}, {"Z", z}});
}

// Gives null when the text cannot be read, with the reason in failure; failure is overwritten on
// success as well. The caller owns the result.
std::unique_ptr<RDKit::ROMol> ReadStructure(std::string_view molText, std::string& failure)
{
    auto read = ChemistryHelper::ReadMolecule(molText, ChemistryHelper::MoleculeFormat::Mol);
    failure = read.failure;
    return std::unique_ptr<RDKit::ROMol>(read.molecule.release());
}

std::string Molecule::GetMolText() const { return ChemistryHelper::MolBlockText(*structure_); }

std::unique_ptr<Object> Molecule::CopyWithoutChildren() const
{
    auto copy = std::make_unique<Molecule>(std::make_unique<RDKit::ROMol>(*structure_));
    CopyAttributesTo(*copy);
    return copy;
}


float Molecule::CalculateMolWeight() const { return float(ChemistryHelper::AverageMolecularWeight(*structure_)); }
double Molecule::CalculateExactWeight() const { return ChemistryHelper::ExactMass(*structure_); }
double Molecule::CalculateFastVolume() const { return ChemistryHelper::VanDerWaalsVolume(*structure_); }
double Molecule::CalculateSumOfFormalCharges() const { return ChemistryHelper::NetFormalCharge(*structure_); }
double Molecule::CalculateSumOfPartialCharges() const { return GetSumOfPartialCharges(); }
std::string Molecule::CalculateMolFormula() const { return ChemistryHelper::Formula(*structure_, false); }
std::string Molecule::CalculateComposition(bool) const { return ChemistryHelper::Composition(*structure_); }
int Molecule::CalculateNumberAtoms() const { return ChemistryHelper::AtomCount(*structure_); }

// The sum is calculated at the first request and kept until ReplaceStructure clears it. A change
// made to structure_ in place would leave the old sum standing.
double Molecule::GetSumOfPartialCharges() const
{
    if (!partialChargeSum_)
        partialChargeSum_ = ChemistryHelper::NetPartialCharge(*structure_);
    return *partialChargeSum_;
}

// Each change of the structure after construction has to come through here, so that structure and
// cached sum stay in step. References to the former structure end with this call.
void Molecule::ReplaceStructure(std::unique_ptr<RDKit::ROMol> structure)
{
    structure_ = std::move(structure);
    partialChargeSum_.reset();
}

// Runs the edit on a copy, so that a refused edit, an exception or a failed sanitizing leaves the
// molecule as it was and raises no event. The callers pass event 1 for a moved atom, 2 for an
// addition, 4 for a removal and 8 for a changed element or bond order.
template <class Edit>
bool Molecule::EditStructure(ClassType eventClass, int event, Edit edit)
{
    auto edited = std::make_unique<RDKit::RWMol>(*structure_);
    try {
        if (!edit(*edited))
            return false;
        // RDKit checks valences here and throws when one is exceeded, so a fifth single bond on a
        // neutral carbon ends in false. It also derives rings and aromaticity anew, which the
        // edits themselves do not do.
        RDKit::MolOps::sanitizeMol(*edited);
    } catch (const std::exception&) {
        return false;
    }
    ReplaceStructure(std::move(edited));
    // Raised after the swap, so that a listener reading the molecule finds the new structure.
    RaiseEvent(eventClass, event, true);
    return true;
}

bool Molecule::MoveAtom(unsigned atom, double x, double y, double z)
{
    return EditStructure(Atom3d::classType, 1, [&](RDKit::RWMol& mol) {
        // A structure without a conformer has no positions to set, and getConformer would throw
        // for it.
        if (atom >= mol.getNumAtoms() || mol.getNumConformers() == 0)
            return false;
        mol.getConformer().setAtomPos(atom, RDGeom::Point3D(x, y, z));
        return true;
    });
}

bool Molecule::AddAtom(int atomicNumber)
{
    return EditStructure(Atom3d::classType, 2, [&](RDKit::RWMol& mol) {
        // The last argument hands the new atom to the molecule, which deletes it later. It takes
        // the highest index and has no bonds, so the existing indexes keep their meaning.
        mol.addAtom(new RDKit::Atom(atomicNumber), false, true);
        return true;
    });
}

bool Molecule::RemoveAtom(unsigned atom)
{
    return EditStructure(Atom3d::classType, 4, [&](RDKit::RWMol& mol) {
        if (atom >= mol.getNumAtoms())
            return false;
        // RDKit removes the atom's bonds too and moves the later atoms down by one: with atom 1 of
        // four gone, the former atoms 2 and 3 are 1 and 2. An index taken before the call may name
        // another atom afterwards.
        mol.removeAtom(atom);
        return true;
    });
}

bool Molecule::SetAtomicNumber(unsigned atom, int atomicNumber)
{
    return EditStructure(Atom3d::classType, 8, [&](RDKit::RWMol& mol) {
        if (atom >= mol.getNumAtoms())
            return false;
        // The bonds stay, and sanitizing decides whether the new element can carry them: a carbon
        // with four explicit single bonds cannot become a neutral oxygen.
        mol.getAtomWithIdx(atom)->setAtomicNum(atomicNumber);
        return true;
    });
}

namespace {

// UNSPECIFIED is the sign for an order outside 1 to 3; AddBond and SetBondOrder test for it before
// they change anything.
RDKit::Bond::BondType BondType(int order)
{
    switch (order) {
    case 1: return RDKit::Bond::SINGLE;
    case 2: return RDKit::Bond::DOUBLE;
    case 3: return RDKit::Bond::TRIPLE;
    default: return RDKit::Bond::UNSPECIFIED;
    }
}

// Has to come before getBondBetweenAtoms, which requires indexes in range. It also rules out a
// bond from an atom to itself.
bool AreAtoms(const RDKit::ROMol& mol, unsigned first, unsigned second)
{
    return first < mol.getNumAtoms() && second < mol.getNumAtoms() && first != second;
}

} // namespace

bool Molecule::AddBond(unsigned first, unsigned second, int order)
{
    return EditStructure(Bondable::classType, 2, [&](RDKit::RWMol& mol) {
        // A pair that is already bonded is refused, in either order of its atoms; SetBondOrder is
        // the way to change such a bond.
        if (!AreAtoms(mol, first, second) || mol.getBondBetweenAtoms(first, second) || BondType(order) == RDKit::Bond::UNSPECIFIED)
            return false;
        mol.addBond(first, second, BondType(order));
        return true;
    });
}

bool Molecule::RemoveBond(unsigned first, unsigned second)
{
    return EditStructure(Bondable::classType, 4, [&](RDKit::RWMol& mol) {
        if (!AreAtoms(mol, first, second) || !mol.getBondBetweenAtoms(first, second))
            return false;
        mol.removeBond(first, second);
        return true;
    });
}

bool Molecule::SetBondOrder(unsigned first, unsigned second, int order)
{
    return EditStructure(Bondable::classType, 8, [&](RDKit::RWMol& mol) {
        auto* bond = AreAtoms(mol, first, second) ? mol.getBondBetweenAtoms(first, second) : nullptr;
        if (!bond || BondType(order) == RDKit::Bond::UNSPECIFIED)
            return false;
        bond->setBondType(BondType(order));
        // An aromatic bond would otherwise keep its flag beside the new single, double or triple
        // type. Sanitizing sets the flag again where the ring still qualifies.
        bond->setIsAromatic(false);
        return true;
    });
}

void Molecule::RemoveHydrogens(int)
{
    // The new structure is complete before it replaces the old one, so an exception leaves the
    // molecule unchanged but reaches the caller, unlike in EditStructure. Atom indexes can shift,
    // and no event is raised here.
    ReplaceStructure(std::unique_ptr<RDKit::ROMol>(RDKit::MolOps::removeHs(*structure_)));
}

namespace {

// The file line that a reader's reason names ("... on line 4", "at line 34",
// "around line 56", or "on line4" as some of the reader's own reasons have
// it, counted from the record's first line), or the record's first line when
// it names none of the record's lines (a one-line record is "too short on
// line 4"). The last mention counts: the reason may quote the record's text
// before it.
std::size_t FileLineOfFailure(const std::string& reason, std::string_view record, std::size_t recordLine)
{
    const auto recordLines = std::size_t(std::count(record.begin(), record.end(), '\n')) + (record.back() != '\n');
    std::size_t at = std::string::npos, after = 0;
    for (const std::string_view marker : {"on line", "at line", "around line"}) {
        const auto found = reason.rfind(marker);
        if (found != std::string::npos && (at == std::string::npos || found > at)) {
            at = found;
            after = found + marker.size();
        }
    }
    if (at == std::string::npos)
        return recordLine;
    const auto digits = reason.find_first_not_of(' ', after);
    if (digits == std::string::npos)
        return recordLine;
    std::size_t line = 0;
    const char* number = reason.data() + digits;
    const auto read = std::from_chars(number, reason.data() + reason.size(), line);
    return read.ec != std::errc() || line == 0 || line > recordLines ? recordLine : recordLine + line - 1;
}

// The text with every run of carriage returns before a line feed dropped: a
// Windows line end, or one that a file's converters doubled, is read as a
// plain one, so that no title keeps a carriage return.
std::string WithPlainLineEnds(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    std::size_t returns = 0;
    for (const char c : text) {
        if (c == '\r') {
            ++returns;
            continue;
        }
        if (c != '\n')
            plain.append(returns, '\r');
        returns = 0;
        plain += c;
    }
    plain.append(returns, '\r');
    return plain;
}

} // namespace

ImportResult ImportMolecules(ChemDoc& document, std::string_view text, bool atoms, const ImportProgress& progress)
{
    std::string plainText;
    if (text.find("\r\n") != std::string_view::npos) {
        plainText = WithPlainLineEnds(text);
        text = plainText;
    }
    ImportResult result;
    std::vector<std::unique_ptr<Object>> read;
    int number = 0;
    const auto readRecord = [&](std::string_view record, std::size_t recordLine) {
        ++number;
        std::string failure;
        // A record at the end of a text without a last line break is read as
        // if it had one, as the reader needs every line of the block ended.
        auto structure = record.back() == '\n' ? ReadStructure(record, failure)
                                                : ReadStructure(std::string(record) + '\n', failure);
        if (!structure) {
            result.failures.push_back("record " + std::to_string(number) + " (line "
                                      + std::to_string(FileLineOfFailure(failure, record, recordLine)) + "): " + failure);
            return;
        }
        auto molecule = std::make_unique<Molecule>(std::move(structure));
        molecule->SetLabel(std::string(record.substr(0, record.find('\n'))));
        if (atoms)
            AddAtoms(*molecule);
        read.push_back(std::move(molecule));
    };
    // The records are found before any is read, so that progress can tell
    // how many there are; blank ones are none.
    std::vector<std::pair<std::string_view, std::size_t>> records;
    const auto addRecord = [&](std::string_view record, std::size_t recordLine) {
        if (record.find_first_not_of(" \t\r\n") != std::string_view::npos)
            records.emplace_back(record, recordLine);
    };
    // The text is split in place: a record runs to its line "$$$$", and its
    // MOL block ends with the first line after the three header lines that
    // begins with "M  END"; the data items after that belong to the SD
    // record, not to the block. A title may hold "M  END".
    constexpr std::size_t headerLines = 3;
    std::size_t recordStart = 0, recordLine = 1;
    std::size_t blockEnd = std::string_view::npos;
    for (std::size_t lineStart = 0, lineNumber = 1; lineStart < text.size(); ++lineNumber) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const std::size_t next = std::min(lineEnd + 1, text.size());
        if (line.substr(0, 4) == "$$$$") {
            addRecord(text.substr(recordStart, std::min(blockEnd, lineStart) - recordStart), recordLine);
            recordStart = next;
            recordLine = lineNumber + 1;
            blockEnd = std::string_view::npos;
        } else if (blockEnd == std::string_view::npos && lineNumber - recordLine >= headerLines
                   && line.substr(0, 6) == "M  END") {
            blockEnd = next;
        }
        lineStart = next;
    }
    if (recordStart < text.size())
        addRecord(text.substr(recordStart, std::min(blockEnd, text.size()) - recordStart), recordLine);
    for (std::size_t i = 0; i < records.size(); ++i) {
        readRecord(records[i].first, records[i].second);
        if (progress)
            progress(i + 1, records.size());
    }
    for (auto* molecule : document.AddChildrenOfOneClass(*document.GetTreeRoot(), std::move(read)))
        result.molecules.push_back(static_cast<Molecule*>(molecule));
    return result;
}

} // namespace Quorin
