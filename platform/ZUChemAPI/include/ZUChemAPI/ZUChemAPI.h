#pragma once

// Interface to the chemistry toolkit: the interfaces that the toolkit's
// objects implement, the plain functions through which a client makes and
// releases them, and the entry points that a toolkit library exports for
// this interface library to load it at run time.
//
// Conventions of every operation:
// - It returns an int, non-zero on success.
// - On failure it hands the reason to exception->SetExceptionData; the
//   exception object may be null, and then the reason is dropped.
// - Nothing is thrown across it.
// - Texts that it hands out are zero-terminated and owned by the object that
//   made them, valid until the same operation is called again on that object
//   or the object is released.

#if defined(_WIN32)
#  if defined(ZUChemAPI_EXPORTS)
#    define ZUCHEMAPI_EXPORT __declspec(dllexport)
#  else
#    define ZUCHEMAPI_EXPORT __declspec(dllimport)
#  endif
#  define ZUCHEMAPI_TOOLKIT_ENTRY __declspec(dllexport)
#else
#  define ZUCHEMAPI_EXPORT __attribute__((visibility("default")))
#  define ZUCHEMAPI_TOOLKIT_ENTRY __attribute__((visibility("default")))
#endif

// Receives the reason of a failure; the client implements it.
class iZUChemAPIException {
 public:
  virtual ~iZUChemAPIException() = default;
  virtual void SetExceptionData(char const* text) = 0;
  virtual char const* GetReason() const = 0;
};

// One molecule; empty until iZUMolIO::ReadMolecule fills it.
class iZUMolecule {
 public:
  // Atoms of the molecule, implicit hydrogens included; 0 while empty. The
  // atoms as read come first, in their order, then the implicit hydrogens.
  virtual int GetAtomCount() const = 0;
  // Formal charge of the atom with that index (0 to GetAtomCount() - 1): an
  // implicit hydrogen, or an index out of range, gives 0.
  virtual int GetAtomFormalCharge(int atomIndex) const = 0;

 protected:
  virtual ~iZUMolecule() = default;  // released through zuDestroyZUMolecule
};

// Format identifiers of iZUMolIO.
enum ZUMolFormat { ZUMolFormatMol = 1, ZUMolFormatSmiles = 2, ZUMolFormatMol2 = 8, ZUMolFormatPdb = 13 };

// Reads and writes molecule texts.
class iZUMolIO {
 public:
  // Reads the first molecule of length bytes of text, in format MOL (V2000
  // or V3000), MOL2 or PDB, into the molecule, replacing what it held. On
  // failure the molecule is left empty. A text without atoms fails.
  virtual int ReadMolecule(char const* text, int length, int format, iZUMolecule* molecule,
                           iZUChemAPIException* exception) = 0;
  // Writes the molecule as SMILES (the only format written), hydrogens
  // removed. *length receives the text's length without its terminating zero.
  virtual int WriteMolecule(iZUMolecule const* molecule, char const** text, int* length, int format,
                            iZUChemAPIException* exception) = 0;
  // Known options (others fail):
  //   "SmilesWriter" / "Canonical": non-zero writes canonical SMILES, which do
  //       not depend on the order of the atoms; 0, the default, writes them
  //       in the order of the atoms.
  //   "AllReaders" / "ReadProperties": accepted; properties stored in the
  //       texts are never read.
  virtual int SetOption(char const* group, char const* option, int value) = 0;

 protected:
  virtual ~iZUMolIO() = default;  // released through zuDestroyZUMolIO
};

// Computes the figures of a molecule. Implicit hydrogens count in all of them.
class iZUMolPropCalc {
 public:
  // Hill-order formula with the net charge appended ("C8H10N4O2",
  // "C2H3O2-"); a non-zero flag writes isotopes on their own ("[13C]", "D"),
  // 0 counts them with their element.
  virtual int CalculateFormula(iZUMolecule const* molecule, int flag, char const** text, int* length,
                               iZUChemAPIException* exception) = 0;
  // Mass percent per element in Hill order, two decimals:
  // "C 49.48%, H 5.19%, N 28.85%, O 16.48%".
  virtual int CalculateComposition(iZUMolecule const* molecule, char const** text, int* length,
                                   iZUChemAPIException* exception) = 0;
  // Average molecular weight, in daltons.
  virtual int CalculateWeight(iZUMolecule const* molecule, double* weight, iZUChemAPIException* exception) = 0;
  // Monoisotopic (exact) mass, in daltons.
  virtual int CalculateMass(iZUMolecule const* molecule, double* mass, iZUChemAPIException* exception) = 0;
  // Additive van der Waals volume, in cubic angstroms, from the molecule's
  // graph (no coordinates needed).
  virtual int CalculateVolume(iZUMolecule const* molecule, double* volume, iZUChemAPIException* exception) = 0;
  // Sum of the Gasteiger partial charges; fails for elements without
  // Gasteiger parameters.
  virtual int CalculateNetPartialCharge(iZUMolecule const* molecule, double* charge,
                                        iZUChemAPIException* exception) = 0;

 protected:
  virtual ~iZUMolPropCalc() = default;  // released through zuDestroyZUMolPropCalc
};

extern "C" {

// Loads the toolkit library at the absolute path (no search of library
// paths). Once a toolkit is loaded it stays loaded for the life of the
// process: loading the same library again succeeds, a different one fails.
ZUCHEMAPI_EXPORT int zuLoadZUChemAPILibrary(char const* path);

// Make one toolkit object into *object, or release *object and set it to
// null (a null *object is released trivially). While no toolkit is loaded
// they fail with a reason.
ZUCHEMAPI_EXPORT int zuGetZUMolIO(iZUMolIO** object, iZUChemAPIException* exception);
ZUCHEMAPI_EXPORT int zuDestroyZUMolIO(iZUMolIO** object, iZUChemAPIException* exception);
ZUCHEMAPI_EXPORT int zuGetZUMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception);
ZUCHEMAPI_EXPORT int zuDestroyZUMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception);
ZUCHEMAPI_EXPORT int zuGetZUMolecule(iZUMolecule** object, iZUChemAPIException* exception);
ZUCHEMAPI_EXPORT int zuDestroyZUMolecule(iZUMolecule** object, iZUChemAPIException* exception);

// Entry points that a toolkit library exports, with the signatures and
// duties of the functions above; zuLoadZUChemAPILibrary resolves all six.
ZUCHEMAPI_TOOLKIT_ENTRY int zuToolkitGetMolIO(iZUMolIO** object, iZUChemAPIException* exception);
ZUCHEMAPI_TOOLKIT_ENTRY int zuToolkitDestroyMolIO(iZUMolIO** object, iZUChemAPIException* exception);
ZUCHEMAPI_TOOLKIT_ENTRY int zuToolkitGetMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception);
ZUCHEMAPI_TOOLKIT_ENTRY int zuToolkitDestroyMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception);
ZUCHEMAPI_TOOLKIT_ENTRY int zuToolkitGetMolecule(iZUMolecule** object, iZUChemAPIException* exception);
ZUCHEMAPI_TOOLKIT_ENTRY int zuToolkitDestroyMolecule(iZUMolecule** object, iZUChemAPIException* exception);

}  // extern "C"
