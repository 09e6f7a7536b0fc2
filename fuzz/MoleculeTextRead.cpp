// Reads outside bytes through the chemistry toolkit as MOL, MOL2 and PDB text,
// as the module reads stored molecules: a read either fails with a reason or
// gives a molecule whose SMILES and basic properties the toolkit computes.

#include <QelModel/ZUChemAPIBasicPropertyCalculator.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > INT_MAX)
        return 0;
    static QelModel::ZUChemAPIMolIO io;
    static QelModel::ZUChemAPIBasicPropertyCalculator calculator;
    const auto* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    for (const int format : {ZUMolFormatMol, ZUMolFormatMol2, ZUMolFormatPdb}) {
        QelModel::ZUChemAPIException exception;
        const QelModel::ZUChemAPIMolecule molecule;
        if (!io->ReadMolecule(text, length, format, molecule, &exception)) {
            if (!*exception.GetReason())
                std::abort(); // a failure without a reason
            continue;
        }
        const char* smiles = nullptr;
        int smilesLength = 0;
        io->WriteMolecule(molecule, &smiles, &smilesLength, ZUMolFormatSmiles, &exception);

        // The calculator reads the text again and measures in its fixed order,
        // the formal-charge loop over every atom included.
        DataStorage::BasicMoleculeProperties properties;
        calculator.Calculate(text, length, format, properties, &exception);
    }
    return 0;
}
