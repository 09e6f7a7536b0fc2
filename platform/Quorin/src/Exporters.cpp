// The MOL2 and SMILES exporters of molecules and documents.
#include <Quorin/ChemDoc.h>
#include <Quorin/Exporters.h>
#include <Quorin/Molecule.h>

#include <ChemistryHelper/MoleculeWriters.h>

#include <string>

namespace Quorin {
namespace {

// Writes the bare characters, without the length that the archive's own string operator would put
// before them.
void WriteText(CArchive& archive, const std::string& text)
{
    archive.Write(text.data(), static_cast<UINT>(text.size()));
}

} // namespace

bool ImportTripos::ExportMolecule(CArchive& archive, const Molecule* molecule)
{
    if (!molecule)
        return false;
    WriteText(archive, ChemistryHelper::Mol2Text(molecule->GetStructure()));
    return true;
}

// Gives one line per molecule: the SMILES CCO with the label ethanol becomes "CCO ethanol". The
// lines are gathered first and written in one call, and a document without molecules gives an
// empty text and still succeeds.
bool ImportSMI::ExportChemDoc(CArchive& archive, const ChemDoc* document, Common::IProgressMonitor*)
{
    const auto* root = document ? document->GetTreeRoot() : nullptr;
    if (!root)
        return false;
    std::string lines;
    DescendantIterator molecules(*root, Molecule::classType);
    while (const auto* next = molecules.Next()) {
        const auto& molecule = static_cast<const Molecule&>(*next);
        lines += ChemistryHelper::PlainSmiles(molecule.GetStructure()) + " " + molecule.GetLabel() + "\n";
    }
    WriteText(archive, lines);
    return true;
}

} // namespace Quorin
