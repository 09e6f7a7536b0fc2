#pragma once

#include <GraphMol/Chirality.h>

namespace ChemistryHelper {

// Settings of RDKit that every read and write relies on, applied once per
// process before the first of them. Non-tetrahedral stereo perceived from
// coordinates would make canonical SMILES depend on the order of the atoms.
inline void ApplyRdkitSettings() {
  static bool const applied = [] {
    RDKit::Chirality::setAllowNontetrahedralChirality(false);
    return true;
  }();
  (void)applied;
}

}  // namespace ChemistryHelper
