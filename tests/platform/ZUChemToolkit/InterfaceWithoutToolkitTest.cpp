// Runs in a process that never loads the toolkit.
#include "ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace toolkit_test {
namespace {

// Runs each create and release function twice, with a reason object and with null, and expects 0
// both times and the same reason text. Release fails here even though the pointers are null,
// whereas with the toolkit loaded releasing a null molecule pointer succeeds. The three pointers
// are shared by all the calls and checked after the loop, so a failed call that wrote to one would
// show.
void ExpectNothingLoaded() {
  iZUMolIO* io = nullptr;
  iZUMolPropCalc* calc = nullptr;
  iZUMolecule* molecule = nullptr;
  for (auto const& [what, call] : std::vector<std::pair<char const*, std::function<int(iZUChemAPIException*)>>>{
           {"make a reader", [&](auto e) { return zuGetZUMolIO(&io, e); }},
           {"make a calculator", [&](auto e) { return zuGetZUMolPropCalc(&calc, e); }},
           {"make a molecule", [&](auto e) { return zuGetZUMolecule(&molecule, e); }},
           {"release a reader", [&](auto e) { return zuDestroyZUMolIO(&io, e); }},
           {"release a calculator", [&](auto e) { return zuDestroyZUMolPropCalc(&calc, e); }},
           {"release a molecule", [&](auto e) { return zuDestroyZUMolecule(&molecule, e); }}}) {
    Reason reason;
    EXPECT_FALSE(call(&reason)) << what;
    EXPECT_EQ(reason.Text(), "The chemistry toolkit library is not loaded") << what;
    EXPECT_FALSE(call(nullptr)) << what;
  }
  EXPECT_EQ(io, nullptr);
  EXPECT_EQ(calc, nullptr);
  EXPECT_EQ(molecule, nullptr);
}

TEST(InterfaceWithoutToolkit, FailsEveryCreationWithAReason) { ExpectNothingLoaded(); }

TEST(InterfaceWithoutToolkit, LoadsNothingFromABadPath) {
  // None of these may load: a null path, an empty one, relative ones, a missing file, a directory,
  // a molecule file and another library.
  for (char const* path : {static_cast<char const*>(nullptr), "", "zuchemapi.dll", "bin/zuchemapi.dll",
                           "/nonexistent/bin/zuchemapi.dll", ZUCHEM_FIXTURES_DIR, ZUCHEM_FIXTURES_DIR "/caffeine.mol",
                           ZUCHEM_OTHER_LIBRARY_PATH}) {
    EXPECT_FALSE(zuLoadZUChemAPILibrary(path)) << (path ? path : "null");
  }
  ExpectNothingLoaded();
}

}  // namespace
}  // namespace toolkit_test
