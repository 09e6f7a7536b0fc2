// The scripted toolkit's entry points and objects.
#include "ScriptedToolkit.h"

namespace scripted_toolkit {
namespace {

// The one state shared by the entry points and objects below: tests set what should happen, and
// the code appends to its calls and lifecycle logs.
Script script;

// Returns the interface's failure value, so callers can report and return in one statement. A null
// exception drops the reason but still fails.
int Fail(iZUChemAPIException* exception, const std::string& reason)
{
    if (exception)
        exception->SetExceptionData(reason.c_str());
    return 0;
}

// Logs the operation, and answers whether the script fails it.
bool Refuses(const std::string& operation, const std::string& call, iZUChemAPIException* exception)
{
    // Logged before the failure test, so a refused call also appears in the record.
    script.calls.push_back(call);
    // Compares the bare operation, not the logged call: "CalculateFormula" matches even when the
    // log entry reads "CalculateFormula 1".
    if (script.failingOperation != operation)
        return false;
    Fail(exception, operation + " failed");
    return true;
}

class Molecule final : public iZUMolecule {
public:
    int GetAtomCount() const override
    {
        script.calls.push_back("GetAtomCount");
        // The atom count is the number of scripted charges. With charges {1, -1} it is 2, atom 1
        // has charge -1, and atom 2 is out of range and gives 0.
        return static_cast<int>(figures.formalCharges.size());
    }

    int GetAtomFormalCharge(int atom) const override
    {
        script.calls.push_back("GetAtomFormalCharge " + std::to_string(atom));
        return atom >= 0 && atom < static_cast<int>(figures.formalCharges.size()) ? figures.formalCharges[atom] : 0;
    }

    Figures figures;
};

const Figures& FiguresOf(const iZUMolecule* molecule)
{
    // The unchecked cast holds only for molecules created by this file's own factory.
    return static_cast<const Molecule*>(molecule)->figures;
}

class MolIO final : public iZUMolIO {
public:
    int ReadMolecule(const char*, int, int, iZUMolecule* molecule, iZUChemAPIException* exception) override
    {
        if (Refuses("ReadMolecule", "ReadMolecule", exception))
            return 0;
        // The input text is ignored. The figures are copied, so changing the script later does not
        // alter a molecule already read.
        static_cast<Molecule*>(molecule)->figures = script.figures;
        return 1;
    }

    int WriteMolecule(const iZUMolecule*, const char** text, int* length, int, iZUChemAPIException* exception) override
    {
        if (!script.writesNullText)
            return Fail(exception, "not scripted");
        *text = nullptr;
        *length = 0;
        // Reports success with null text and zero length, which lets a test see how its caller
        // handles that pair.
        return 1;
    }

    // Accepts any option without logging it, and failingOperation has no effect here.
    int SetOption(const char*, const char*, int) override { return 1; }
};

class MolPropCalc final : public iZUMolPropCalc {
public:
    int CalculateFormula(const iZUMolecule* molecule, int flag, const char** text, int* length,
                         iZUChemAPIException* exception) override
    {
        return Text("CalculateFormula", "CalculateFormula " + std::to_string(flag), FiguresOf(molecule).formula,
                    text, length, exception);
    }

    int CalculateComposition(const iZUMolecule* molecule, const char** text, int* length,
                             iZUChemAPIException* exception) override
    {
        return Text("CalculateComposition", "CalculateComposition", FiguresOf(molecule).composition, text, length,
                    exception);
    }

    int CalculateWeight(const iZUMolecule* molecule, double* value, iZUChemAPIException* exception) override
    {
        return Number("CalculateWeight", FiguresOf(molecule).weight, value, exception);
    }

    int CalculateMass(const iZUMolecule* molecule, double* value, iZUChemAPIException* exception) override
    {
        return Number("CalculateMass", FiguresOf(molecule).mass, value, exception);
    }

    int CalculateVolume(const iZUMolecule* molecule, double* value, iZUChemAPIException* exception) override
    {
        return Number("CalculateVolume", FiguresOf(molecule).volume, value, exception);
    }

    int CalculateNetPartialCharge(const iZUMolecule* molecule, double* value, iZUChemAPIException* exception) override
    {
        return Number("CalculateNetPartialCharge", FiguresOf(molecule).netPartialCharge, value, exception);
    }

private:
    // A failing operation still writes a value, so that a caller that keeps
    // what a failed step wrote shows.
    static int Number(const std::string& operation, double figure, double* value, iZUChemAPIException* exception)
    {
        *value = -figure - 1.0;
        // With a figure of 18, a refused call leaves -19 in value, while a successful one replaces
        // it with 18. A figure of 0 leaves -1, so the two remain distinct there too.
        if (Refuses(operation, operation, exception))
            return 0;
        *value = figure;
        return 1;
    }

    // A refusal leaves text and length untouched. On success the pointer refers to the molecule's
    // own string, so it is valid only while that molecule lives and its figures are not replaced.
    static int Text(const std::string& operation, const std::string& call, const std::string& figure,
                    const char** text, int* length, iZUChemAPIException* exception)
    {
        if (Refuses(operation, call, exception))
            return 0;
        *text = figure.c_str();
        *length = static_cast<int>(figure.size());
        return 1;
    }
};

// Indexed by Kind, so the names must stay in the order of its enumerators.
const char* const kindNames[KindCount] = {"MolIO", "MolPropCalc", "Molecule"};

template <typename Own, typename Interface>
int Make(Kind kind, Interface** object, iZUChemAPIException* exception)
{
    const Creation& creation = script.creation[kind];
    // A scripted failure takes precedence over givesNull and leaves *object as the caller had it.
    if (creation.fails) {
        script.lifecycle.push_back(std::string("refuse ") + kindNames[kind]);
        return Fail(exception, creation.reason);
    }
    script.lifecycle.push_back(std::string("make ") + kindNames[kind]);
    *object = creation.givesNull ? nullptr : new Own;
    // With givesNull the call still logs "make" and returns success, although the object is null.
    return 1;
}

template <typename Own, typename Interface>
int Release(Kind kind, Interface** object, iZUChemAPIException* exception)
{
    // The suffix lets a test tell from the log whether the caller passed an exception object.
    script.lifecycle.push_back(std::string("destroy ") + kindNames[kind] +
                               (exception ? "" : " without exception object"));
    // Deletes through the concrete type, so Own must match the one used in Make. Deleting null
    // does nothing, so a null object can be released too, and the log still gets its entry.
    delete static_cast<Own*>(*object);
    *object = nullptr;
    return 1;
}

} // namespace
} // namespace scripted_toolkit

using namespace scripted_toolkit;

extern "C" {

ZUCHEMAPI_TOOLKIT_ENTRY Script* zuScriptedToolkitScript()
{
    // Hands out the live script rather than a copy, so edits through the pointer affect the calls
    // that follow.
    return &script;
}

int zuToolkitGetMolIO(iZUMolIO** object, iZUChemAPIException* exception)
{
    return Make<MolIO>(MolIOKind, object, exception);
}

int zuToolkitDestroyMolIO(iZUMolIO** object, iZUChemAPIException* exception)
{
    return Release<MolIO>(MolIOKind, object, exception);
}

int zuToolkitGetMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception)
{
    return Make<MolPropCalc>(MolPropCalcKind, object, exception);
}

int zuToolkitDestroyMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception)
{
    return Release<MolPropCalc>(MolPropCalcKind, object, exception);
}

int zuToolkitGetMolecule(iZUMolecule** object, iZUChemAPIException* exception)
{
    return Make<Molecule>(MoleculeKind, object, exception);
}

int zuToolkitDestroyMolecule(iZUMolecule** object, iZUChemAPIException* exception)
{
    // Own cannot be deduced from the arguments and is named explicitly. It must agree with the
    // kind and with the matching Get function.
    return Release<Molecule>(MoleculeKind, object, exception);
}

} // extern "C"
