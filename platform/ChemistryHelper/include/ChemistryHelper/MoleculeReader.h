#pragma once

#include <ChemistryHelper/Export.h>

#include <GraphMol/RWMol.h>

#include <memory>
#include <string>
#include <string_view>

namespace ChemistryHelper {

enum class MoleculeFormat { Mol, Mol2, Pdb };

// A molecule read from text, or why none could be read.
struct ReadResult {
  std::unique_ptr<RDKit::RWMol> molecule;  // null on failure
  std::string failure;                      // the reason, when molecule is null
};

// Reads the first molecule of a MOL (V2000 or V3000), MOL2 or PDB text,
// sanitized and with its hydrogens kept as written. Never throws for bad
// text: a text that cannot be read, or that holds no atom, gives a null
// molecule and the reason.
//
// MOL text is checked before parsing: atom and bond counts (of the V2000
// counts line or the V3000 COUNTS line) that the lines after them cannot
// hold are refused, because the parser sizes its arrays from them; so are a
// V3000 stereo group line longer than 65,536 characters, and a stereo group
// whose count exceeds the atom numbers listed or the molecule's atoms.
// MOL2 text is checked before parsing (counts line, number of ATOM and BOND
// lines, every bond's atom numbers), because the parser trusts them; the
// records are read as the parser reads them, from the last ATOM and BOND
// marks.
// PDB text is checked too, its lines split as the parser splits them: an
// ATOM or HETATM record cut before the end of its coordinates, a CONECT
// record cut inside an atom serial number, or one naming an atom that is not
// there, a record that an empty line before it would hide from the parser,
// and a NUL byte before the end of the text are refused; a text may end
// after any whole record, as PDB has no counts.
// A refusal that names a line ends "on line N", the text's first line being
// line 1, as the parser's own reasons do.
// PDB text is bonded from its CONECT records when it has any, and by atom
// distances only when it has none; PDB carries no bond orders other than
// repeated CONECT entries, so a ligand without them comes out single-bonded.
CHEMISTRYHELPER_EXPORT ReadResult ReadMolecule(std::string_view text, MoleculeFormat format);

}  // namespace ChemistryHelper
