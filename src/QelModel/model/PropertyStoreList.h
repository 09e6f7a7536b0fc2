#pragma once

#include <DataStorage/ProxyObject.h>

namespace Quorin {
class Molecule;
}

namespace QelModel {

// Appends the eight calculated properties of a loaded molecule, each named by
// the framework's text and holding the molecule's own value type: weight,
// exact weight, volume, formal charge, partial charge, formula, composition,
// number of atoms.
void AppendCalculatedProperties(const Quorin::Molecule& molecule, DataStorage::PropertyList& properties);

} // namespace QelModel
