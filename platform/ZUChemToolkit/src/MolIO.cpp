/*
 * Reads molecule texts into the toolkit's Molecule objects and writes such molecules as SMILES.
 * Reading and writing run inside Guarded, so a Failure thrown at any step becomes a result of 0
 * with its reason. SetOption picks the kind of SMILES for later writes.
 */
#include "MolIO.h"

#include "Guard.h"
#include "Molecule.h"

#include <ChemistryHelper/MoleculeReader.h>
#include <ChemistryHelper/MoleculeWriters.h>

#include <string_view>

namespace ZUChemToolkit {
namespace {

ChemistryHelper::MoleculeFormat ReadableFormat(int format) {
  switch (format) {
    case ZUMolFormatMol: return ChemistryHelper::MoleculeFormat::Mol;
    case ZUMolFormatMol2: return ChemistryHelper::MoleculeFormat::Mol2;
    case ZUMolFormatPdb: return ChemistryHelper::MoleculeFormat::Pdb;
    default: throw Failure("Format " + std::to_string(format) + " cannot be read");
  }
}

}  // namespace

int MolIO::ReadMolecule(char const* text, int length, int format, iZUMolecule* molecule,
                        iZUChemAPIException* exception) {
  return Guarded(exception, [&] {
    Molecule& target = Molecule::Of(molecule);
    // Emptied before the other checks, so that a failed read leaves an empty molecule and not the
    // previous one.
    target.Replace(nullptr);
    // The length must be positive before it becomes the unsigned size of a string_view, where -1
    // would turn into a huge number.
    if (!text || length < 1) throw Failure("No molecule text was given");
    ChemistryHelper::MoleculeFormat const readable = ReadableFormat(format);
    ChemistryHelper::ReadResult read = ChemistryHelper::ReadMolecule(std::string_view(text, length), readable);
    if (!read.molecule) throw Failure(read.failure);
    target.Replace(std::move(read.molecule));
  });
}

int MolIO::WriteMolecule(iZUMolecule const* molecule, char const** text, int* length, int format,
                         iZUChemAPIException* exception) {
  return Guarded(exception, [&] {
    if (!text || !length) throw Failure("No place was given for the written text");
    if (format != ZUMolFormatSmiles) throw Failure("Format " + std::to_string(format) + " cannot be written");
    RDKit::ROMol const& read = Molecule::ReadInto(molecule);
    // Kept in the member because the client receives a pointer into it, which the next successful
    // write invalidates.
    written_ = canonical_ ? ChemistryHelper::CanonicalSmiles(read) : ChemistryHelper::PlainSmiles(read);
    *text = written_.c_str();
    *length = static_cast<int>(written_.size());
  });
}

int MolIO::SetOption(char const* group, char const* option, int value) {
  // A string_view cannot be built from a null pointer, so a null name is replaced first.
  std::string_view const groupName = group ? group : "";
  std::string_view const optionName = option ? option : "";
  if (groupName == "SmilesWriter" && optionName == "Canonical") {
    canonical_ = value != 0;
    return 1;
  }
  return groupName == "AllReaders" && optionName == "ReadProperties";
}

}  // namespace ZUChemToolkit
