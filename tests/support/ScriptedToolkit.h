#pragma once
// A chemistry toolkit that follows a script, for the answers that real
// chemistry does not give on demand. Besides the toolkit's entry points it
// exports zuScriptedToolkitScript, through which a test writes the script
// and reads what the toolkit was asked.

#include <ZUChemAPI/ZUChemAPI.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace scripted_toolkit {

enum Kind { MolIOKind, MolPropCalcKind, MoleculeKind, KindCount };

// How the toolkit answers a request to make an object of one kind.
struct Creation {
    bool fails = false;
    std::string reason;      // handed over when it fails
    bool givesNull = false;  // succeeds without handing out an object
};

// What every molecule that the toolkit reads holds.
struct Figures {
    std::vector<int> formalCharges;  // one per atom
    double weight = 0.0;
    double mass = 0.0;
    double volume = 0.0;
    double netPartialCharge = 0.0;
    std::string formula;
    std::string composition;
};

struct Script {
    Creation creation[KindCount];
    Figures figures;
    // The name of the one operation that fails ("ReadMolecule",
    // "CalculateWeight", ...), with the reason "<name> failed"; empty for none.
    std::string failingOperation;
    // WriteMolecule succeeds without handing out a text; otherwise it fails
    // as not scripted.
    bool writesNullText = false;

    // The operations on molecules in their order, with their flag or atom
    // index ("CalculateFormula 1", "GetAtomFormalCharge 0").
    std::vector<std::string> calls;
    // Every request to make or destroy an object since the library was
    // loaded, in order: "make MolIO", "refuse MolIO", "destroy MolIO", and
    // "destroy MolIO without exception object" when given none.
    std::vector<std::string> lifecycle;

    // Starts a new script; the lifecycle goes on.
    void Restart()
    {
        for (Creation& kind : creation)
            kind = Creation();
        figures = Figures();
        failingOperation.clear();
        writesNullText = false;
        calls.clear();
    }
};

// The script of the scripted toolkit that the process has loaded.
inline Script& LoadedScript(const char* libraryPath)
{
    void* library = dlopen(libraryPath, RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        throw std::runtime_error(std::string("scripted toolkit not loaded: ") + libraryPath);
    auto* entry = reinterpret_cast<Script* (*)()>(dlsym(library, "zuScriptedToolkitScript"));
    dlclose(library);  // the interface library holds the library loaded
    if (!entry)
        throw std::runtime_error("the loaded toolkit is not the scripted one");
    return *entry();
}

} // namespace scripted_toolkit
