#pragma once
// Molecule texts: canonical SMILES with the molecular weight through the
// chemistry toolkit, from MOL, PDB or MOL2 text or from a loaded molecule,
// and plain SMILES of a molecule given in the native object form.

#include <QelModel/Export.h>

#include <string>

namespace Common {
class Structure;
}
namespace Quorin {
class ChemDoc;
class Molecule;
}

namespace QelTabularModel {

// Reads text in a toolkit format and writes its canonical SMILES and weight;
// false when the toolkit fails or hands back no text. A toolkit object that
// cannot be made throws its Common::Exception.
QELMODEL_EXPORT bool ConvertToCanonicalSmiles(const std::string& text, int format, std::string& smiles,
                                              double* weight);
QELMODEL_EXPORT bool MolTextToSmiles(const std::string& text, std::string& smiles, double* weight);
QELMODEL_EXPORT bool PdbTextToSmiles(const std::string& text, std::string& smiles, double* weight);
QELMODEL_EXPORT bool Mol2TextToSmiles(const std::string& text, std::string& smiles, double* weight);

// Canonical SMILES of a loaded molecule no heavier than the conversion limit;
// a negative weight is replaced by the molecule's own. The reason of a
// refusal goes to error.
QELMODEL_EXPORT bool MoleculeToSmiles(Quorin::Molecule* molecule, double weight, std::string& smiles,
                                      std::wstring& error);
QELMODEL_EXPORT bool MoleculeToStructure(Quorin::Molecule* molecule, double weight, Common::Structure& structure,
                                         std::wstring& error);
// Plain SMILES of the first molecule of a native object form, hydrogens
// removed.
QELMODEL_EXPORT bool ArchiveToSmiles(const std::string& data, std::string& smiles);
QELMODEL_EXPORT bool MoleculeToMol2(Quorin::Molecule* molecule, std::string& text);
// The first SMILES of a document's SMILES export; failures leave their reason
// in smiles.
QELMODEL_EXPORT bool DocumentToSmiles(Quorin::ChemDoc* document, std::string& smiles);

// The weight above which a loaded molecule is not converted.
constexpr double ConversionWeightLimit = 2000.0;

} // namespace QelTabularModel
