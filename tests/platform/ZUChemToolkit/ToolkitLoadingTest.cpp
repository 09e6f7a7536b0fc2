/*
 * Exercises loading of the toolkit library and the life of the objects it makes. The loaded
 * library is state shared by the whole process, so each test loads it first, which also works when
 * an earlier test already has. Objects are made through the address of a pointer and released
 * through the same address, which sets the pointer back to null.
 */
#include "ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace toolkit_test {
namespace {

TEST(ToolkitLoading, KeepsTheFirstLoadedToolkit) {
  EXPECT_TRUE(zuLoadZUChemAPILibrary(ZUCHEM_TOOLKIT_PATH));
  EXPECT_TRUE(zuLoadZUChemAPILibrary(ZUCHEM_TOOLKIT_PATH));  // the same library again
  // Refused, and the objects made below show that the toolkit loaded first still serves.
  EXPECT_FALSE(zuLoadZUChemAPILibrary(ZUCHEM_OTHER_LIBRARY_PATH));

  iZUMolIO* io = nullptr;
  Reason reason;
  ASSERT_TRUE(zuGetZUMolIO(&io, &reason)) << reason.Text();
  EXPECT_NE(io, nullptr);
  EXPECT_TRUE(zuDestroyZUMolIO(&io, nullptr));
  EXPECT_EQ(io, nullptr);
}

TEST(ToolkitLoading, MakesAndReleasesEveryKindOfObject) {
  LoadToolkit();
  iZUMolIO* io = nullptr;
  iZUMolPropCalc* calc = nullptr;
  iZUMolecule* molecule = nullptr;
  EXPECT_TRUE(zuGetZUMolIO(&io, nullptr));
  EXPECT_TRUE(zuGetZUMolPropCalc(&calc, nullptr));
  EXPECT_TRUE(zuGetZUMolecule(&molecule, nullptr));
  // A new molecule is empty until something is read into it.
  EXPECT_EQ(molecule->GetAtomCount(), 0);
  EXPECT_TRUE(zuDestroyZUMolIO(&io, nullptr));
  EXPECT_TRUE(zuDestroyZUMolPropCalc(&calc, nullptr));
  EXPECT_TRUE(zuDestroyZUMolecule(&molecule, nullptr));
  EXPECT_EQ(io, nullptr);
  EXPECT_EQ(calc, nullptr);
  EXPECT_EQ(molecule, nullptr);
  // Releasing what is already released is harmless.
  EXPECT_TRUE(zuDestroyZUMolecule(&molecule, nullptr));
}

// A null address differs from the address of a null pointer: the first is an error with a reason,
// the second a release that succeeds.
TEST(ToolkitLoading, RefusesMissingAddresses) {
  LoadToolkit();
  for (auto const& [what, call] : std::vector<std::pair<char const*, std::function<int(iZUChemAPIException*)>>>{
           {"make without address", [](auto e) { return zuGetZUMolecule(nullptr, e); }},
           {"release without address", [](auto e) { return zuDestroyZUMolPropCalc(nullptr, e); }}}) {
    Reason reason;
    EXPECT_FALSE(call(&reason)) << what;
    EXPECT_NE(reason.Text(), "") << what;
    EXPECT_FALSE(call(nullptr)) << what;
  }
}

}  // namespace
}  // namespace toolkit_test
