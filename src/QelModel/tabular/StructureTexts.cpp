// Conversions of molecules and molecule texts into SMILES.

#include <QelModel/StructureTexts.h>
#include <QelModel/ZUChemAPIBinding.h>

#include <Common/Structure.h>
#include <QelModel/DataBuffer.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Exporters.h>
#include <Quorin/Molecule.h>
#include <Quorin/NativeArchive.h>

#include <locale>
#include <memory>
#include <sstream>
#include <vector>

namespace QelTabularModel {
namespace {

// Turns molecules, documents and molecule texts into SMILES. A live molecule is exported as MOL2
// text into a memory file, and that text takes the same path as the text conversions: read, weigh,
// write canonically. A document goes through the Quorin SMILES exporter instead, and stored
// archive data is first loaded into a temporary document that then takes the document path.
// Results come back as a bool with the text in an output argument.
constexpr UINT GrowBytes = 1024;
constexpr int ArchiveBuffer = 4096;

// The environment's default locale; the classic one when the environment
// names a locale that is not installed.
std::locale DefaultLocale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

// Appends the whole of a memory file to text; false for an empty file or one
// too large to read at once.
bool ReadMemoryFile(CMemFile& file, std::string& text)
{
    // Read takes its count as a UINT, so a longer file would have its length cut by the cast
    // below.
    const std::uint64_t length = file.GetLength();
    if (length == 0 || length > 0xFFFFFFFFu)
        return false;
    std::vector<char> bytes(length, 0);
    // Writing left the position at the end of the file; reading from there would yield nothing.
    file.SeekToBegin();
    const UINT read = file.Read(bytes.data(), UINT(length));
    if (read == 0)
        return false;
    text.append(bytes.data(), read);
    return true;
}

// Writes through an archive in store mode over file; false when writing
// throws or the writer fails.
template <class Writer>
bool StoreInto(CMemFile& file, Writer write)
{
    try {
        // Without the load flag the archive stores. bNoFlushOnDelete keeps the destructor from
        // writing, so the last buffered bytes reach the file only through the calls below, which
        // an exception in write skips.
        CArchive archive(&file, CArchive::bNoFlushOnDelete, ArchiveBuffer);
        const bool written = write(archive);
        archive.Flush();
        archive.Close();
        return written;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool ConvertToCanonicalSmiles(const std::string& text, int format, std::string& smiles, double* weight)
{
    smiles.clear();
    if (weight)
        *weight = 0.0;
    // Members are destroyed in reverse order: the calculator, the molecule,
    // then the reader and writer.
    QelModel::ZUChemAPIMolIO io;
    QelModel::ZUChemAPIMolecule molecule;
    QelModel::ZUChemAPIMolPropCalc calculator;
    if (!io || !molecule || !calculator)
        return false;
    io->SetOption("AllReaders", "ReadProperties", 0);
    io->SetOption("SmilesWriter", "Canonical", 1);
    QelModel::ZUChemAPIException exception;
    if (!io->ReadMolecule(text.data(), int(text.size()), format, molecule, &exception))
        return false;
    double computed = 0.0;
    // The weight is a required step: when it fails the conversion fails, even for a caller that
    // passed no weight pointer. It is stored before the SMILES is written, so a later failure can
    // leave a weight beside an empty text.
    if (!calculator->CalculateWeight(molecule, weight ? weight : &computed, &exception))
        return false;
    const char* written = nullptr;
    int length = 0;
    if (!io->WriteMolecule(molecule, &written, &length, ZUMolFormatSmiles, &exception))
        return false;
    // Success without a text is no success.
    if (!written)
        return false;
    smiles = written;
    return true;
}

bool MolTextToSmiles(const std::string& text, std::string& smiles, double* weight)
{
    return ConvertToCanonicalSmiles(text, ZUMolFormatMol, smiles, weight);
}

bool PdbTextToSmiles(const std::string& text, std::string& smiles, double* weight)
{
    return ConvertToCanonicalSmiles(text, ZUMolFormatPdb, smiles, weight);
}

bool Mol2TextToSmiles(const std::string& text, std::string& smiles, double* weight)
{
    return ConvertToCanonicalSmiles(text, ZUMolFormatMol2, smiles, weight);
}

bool MoleculeToSmiles(Quorin::Molecule* molecule, double weight, std::string& smiles, std::wstring& error)
{
    smiles.clear();
    error.clear();
    if (!molecule) {
        error = L"No molecule";
        return false;
    }
    // A negative weight asks for the calculation here; callers that know the weight pass it in.
    if (weight < 0.0)
        weight = molecule->CalculateMolWeight();
    // A weight equal to the limit is still converted. Heavier molecules are refused before the
    // export to MOL2 starts.
    if (weight > ConversionWeightLimit) {
        std::wostringstream message;
        message.imbue(DefaultLocale());
        message << L"Molecular weight = " << weight << L"\n > " << ConversionWeightLimit;
        error = message.str();
        return false;
    }
    std::string mol2;
    // From here on a failure leaves error empty; only a missing molecule and an excessive weight
    // are given a message.
    if (!MoleculeToMol2(molecule, mol2))
        return false;
    double discarded = 0.0;
    return ConvertToCanonicalSmiles(mol2, ZUMolFormatMol2, smiles, &discarded);
}

bool MoleculeToStructure(Quorin::Molecule* molecule, double weight, Common::Structure& structure,
                         std::wstring& error)
{
    std::string smiles;
    if (!MoleculeToSmiles(molecule, weight, smiles, error))
        return false;
    // The caller's structure is replaced before the test, so the "No structure" failure leaves it
    // empty, while the earlier failure leaves it untouched.
    structure = Common::Structure(smiles);
    if (structure.IsEmpty()) {
        error = L"No structure";
        return false;
    }
    return true;
}

bool MoleculeToMol2(Quorin::Molecule* molecule, std::string& text)
{
    text.clear();
    if (!molecule)
        return false;
    CMemFile file(GrowBytes);
    if (!StoreInto(file, [&](CArchive& archive) { return Quorin::ImportTripos::ExportMolecule(archive, molecule); }))
        return false;
    return ReadMemoryFile(file, text);
}

// Works on the caller's document itself: the hydrogen removal stays in effect after the export.
// When the result is false, smiles holds a message instead of a structure, so the result must be
// tested before the text is used.
bool DocumentToSmiles(Quorin::ChemDoc* document, std::string& smiles)
{
    CMemFile file(GrowBytes);
    const bool exported = StoreInto(file, [&](CArchive& archive) {
        const auto* root = document ? document->GetTreeRoot() : nullptr;
        if (!root)
            return false;
        // The molecules are gathered first, so that the walk is over before RemoveHydrogens starts
        // changing them.
        std::vector<Quorin::Molecule*> molecules;
        Quorin::DescendantIterator walk(*root, Quorin::Molecule::classType);
        while (auto* next = walk.Next())
            molecules.push_back(static_cast<Quorin::Molecule*>(next));
        for (auto* molecule : molecules)
            molecule->RemoveHydrogens(1);
        return Quorin::ImportSMI::ExportChemDoc(archive, document, nullptr);
    });
    if (!exported) {
        smiles = "No SMILES export";
        return false;
    }
    std::string text;
    if (!ReadMemoryFile(file, text)) {
        smiles = "No SMILES";
        return false;
    }
    // Keeps the first word of the first line: "CCO name" becomes "CCO". Without a separator
    // find_first_of gives npos and the whole text is kept; a text that starts with a separator
    // gives an empty result and still true.
    smiles = text.substr(0, text.find_first_of("\n\r "));
    return true;
}

bool ArchiveToSmiles(const std::string& data, std::string& smiles)
{
    smiles.clear();
    if (data.empty() || data.size() > 0xFFFFFFFFu)
        return false;
    try {
        // The memory file works directly on this buffer and does not own it, so the buffer is
        // declared first and destroyed after the file and the archive.
        Common::DataBuffer buffer(data.size(), data.data(), data.size());
        CMemFile file(buffer.GetData(), UINT(buffer.GetByteCount()));
        CArchive archive(&file, CArchive::load, ArchiveBuffer);
        auto document = std::make_unique<Quorin::ChemDoc>(AbstractModel::ObjectId{}, 0);
        auto* root = document->GetTreeRoot();
        if (!root)
            return false;
        // The importer is given the id of an object to import into, so an empty molecule is put
        // under the root first.
        auto* target = document->AddChild(*root, std::make_unique<Quorin::Molecule>());
        Quorin::ImportObject import(document->GetObjectId(*target), false);
        if (!import.ImportChemDoc(archive, document.get(), nullptr))
            return false;
        return DocumentToSmiles(document.get(), smiles);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace QelTabularModel
