#pragma once
// The eight calculated properties of a loaded molecule, each named by the
// framework's text and holding the molecule's own value type.

#include <DataStorage/ProxyObject.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorin {
class Molecule;
}

namespace QelModel {

// The value of the property of a string identifier, or empty for any other
// identifier.
boost::shared_ptr<boost::any> CalculateMoleculeProperty(const Quorin::Molecule& molecule, std::uint32_t property);

// Appends all eight, in order: weight, exact weight, volume, formal charge,
// partial charge, formula, composition, number of atoms.
void AppendCalculatedProperties(const Quorin::Molecule& molecule, DataStorage::PropertyList& properties);

} // namespace QelModel
