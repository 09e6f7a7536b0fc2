/*
 * Loads the chemistry toolkit at run time and forwards the client's make and destroy calls to it.
 * zuLoadZUChemAPILibrary opens the library, resolves its entry points and publishes them through
 * one atomic pointer. The other exported functions go through Forward, which reads that pointer
 * and fails with a reason while it is still null. Once published, the toolkit is neither closed
 * nor replaced here, so the entry pointers stay usable without a lock.
 */
#include <ZUChemAPI/ZUChemAPI.h>

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace {

// The six entry points of the loaded toolkit.
struct Toolkit {
  // Kept so that a later load request can be recognised as naming the same library.
  void* library = nullptr;
  decltype(&zuToolkitGetMolIO) getMolIO = nullptr;
  decltype(&zuToolkitDestroyMolIO) destroyMolIO = nullptr;
  decltype(&zuToolkitGetMolPropCalc) getMolPropCalc = nullptr;
  decltype(&zuToolkitDestroyMolPropCalc) destroyMolPropCalc = nullptr;
  decltype(&zuToolkitGetMolecule) getMolecule = nullptr;
  decltype(&zuToolkitDestroyMolecule) destroyMolecule = nullptr;
};

std::mutex loadMutex;
Toolkit loadedToolkit;                         // filled once, under loadMutex
std::atomic<Toolkit const*> toolkit{nullptr};  // &loadedToolkit once filled

template <typename Function>
bool Resolve(void* library, char const* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Stops at the first missing name and may leave the entries partly filled, so the caller must
// discard them on failure.
bool ResolveAll(void* library, Toolkit& entries) {
  entries.library = library;
  return Resolve(library, "zuToolkitGetMolIO", entries.getMolIO) &&
         Resolve(library, "zuToolkitDestroyMolIO", entries.destroyMolIO) &&
         Resolve(library, "zuToolkitGetMolPropCalc", entries.getMolPropCalc) &&
         Resolve(library, "zuToolkitDestroyMolPropCalc", entries.destroyMolPropCalc) &&
         Resolve(library, "zuToolkitGetMolecule", entries.getMolecule) &&
         Resolve(library, "zuToolkitDestroyMolecule", entries.destroyMolecule);
}

int Fail(iZUChemAPIException* exception, char const* reason) {
  try {
    if (exception) exception->SetExceptionData(reason);
  } catch (...) {
    // The client's exception object failed to take the reason; the result still tells.
  }
  return 0;
}

// Forwards to the loaded toolkit's entry point, or fails while none is loaded.
template <typename Object, typename Entry>
int Forward(Entry Toolkit::*entry, Object** object, iZUChemAPIException* exception) {
  // The acquire pairs with the release in zuLoadZUChemAPILibrary: a thread that sees the pointer
  // also sees the filled entries.
  Toolkit const* loaded = toolkit.load(std::memory_order_acquire);
  if (!loaded) return Fail(exception, "The chemistry toolkit library is not loaded");
  if (!object) return Fail(exception, "No address was given for the toolkit object");
  return (loaded->*entry)(object, exception);
}

}  // namespace

extern "C" {

int zuLoadZUChemAPILibrary(char const* path) {
  // An absolute path keeps dlopen from searching the library directories for a bare name.
  if (!path || path[0] != '/') return 0;
  std::lock_guard<std::mutex> const lock(loadMutex);
  if (Toolkit const* loaded = toolkit.load(std::memory_order_acquire)) {
    // Succeeds only for the library already loaded, which RTLD_NOLOAD finds
    // without loading anything else.
    void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    // Even with RTLD_NOLOAD a successful dlopen adds a reference, which is given back here; below,
    // the handle serves only for comparison.
    if (library) dlclose(library);
    return library && library == loaded->library;
  }
  // RTLD_NOW makes unresolved functions fail here rather than at a later call, and RTLD_LOCAL
  // keeps the toolkit's symbols from serving libraries loaded afterwards.
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!library) return 0;
  // Filled locally first, so that a failed attempt leaves the shared entries untouched and another
  // path can be tried.
  Toolkit entries;
  if (!ResolveAll(library, entries)) {
    dlclose(library);
    return 0;
  }
  loadedToolkit = entries;
  // Must follow the assignment, since readers use the entries as soon as the pointer is set.
  toolkit.store(&loadedToolkit, std::memory_order_release);
  return 1;
}

int zuGetZUMolIO(iZUMolIO** object, iZUChemAPIException* exception) {
  return Forward(&Toolkit::getMolIO, object, exception);
}

int zuDestroyZUMolIO(iZUMolIO** object, iZUChemAPIException* exception) {
  return Forward(&Toolkit::destroyMolIO, object, exception);
}

int zuGetZUMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception) {
  return Forward(&Toolkit::getMolPropCalc, object, exception);
}

int zuDestroyZUMolPropCalc(iZUMolPropCalc** object, iZUChemAPIException* exception) {
  return Forward(&Toolkit::destroyMolPropCalc, object, exception);
}

int zuGetZUMolecule(iZUMolecule** object, iZUChemAPIException* exception) {
  return Forward(&Toolkit::getMolecule, object, exception);
}

int zuDestroyZUMolecule(iZUMolecule** object, iZUChemAPIException* exception) {
  return Forward(&Toolkit::destroyMolecule, object, exception);
}

}  // extern "C"
