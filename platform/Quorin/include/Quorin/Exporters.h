#pragma once
// The molecular library's text exporters: a molecule as Tripos MOL2 and a
// document as SMILES lines.
//
// Stand-in decisions:
// - ExportMolecule writes the chemistry helper's MOL2 text of the molecule;
//   false for a null molecule. What RDKit throws for a structure that it
//   cannot write passes to the caller, and nothing is written then.
// - ExportChemDoc writes one line "SMILES name" per molecule below the
//   document's tree root, in tree order, with the molecule's plain SMILES
//   (in the order of its atoms) and its label; false, with nothing written,
//   for a null document or one without tree root. The progress monitor is
//   accepted and not used.

#include <Common/ProgressMonitor.h>
#include <Windows/Archive.h>

namespace Quorin {

class ChemDoc;
class Molecule;

class ImportTripos {
public:
    static bool ExportMolecule(CArchive& archive, const Molecule* molecule);
};

class ImportSMI {
public:
    static bool ExportChemDoc(CArchive& archive, const ChemDoc* document, Common::IProgressMonitor* monitor);
};

} // namespace Quorin
