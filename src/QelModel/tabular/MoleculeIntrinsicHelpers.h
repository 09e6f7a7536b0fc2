#pragma once
// The calculated intrinsic properties of a loaded molecule for the proxy
// tables' cells: each helper recognises its column, asks the molecule, and
// writes a changed value back to the object's proxy and the data storage.

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace AbstractModel {
class IObject;
}
namespace Quorin {
class Molecule;
}

namespace TabularModel {

class QelMoleculeIntrinsicPropertyHelper {
public:
    explicit QelMoleculeIntrinsicPropertyHelper(unsigned nameId) : nameId_(nameId) {}
    virtual ~QelMoleculeIntrinsicPropertyHelper();
    // The property of the molecule; differs tells whether the molecule's
    // user property of the same name holds something else. Empty here.
    virtual boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const;

    unsigned GetNameId() const { return nameId_; }
    // Whether the column name is the text of the property's identifier.
    bool Matches(const std::wstring& name) const;
    // The property of an object whose molecule is loaded; false, with out
    // unchanged, for any other object.
    bool GetPropertyValue(boost::shared_ptr<AbstractModel::IObject> object, boost::any& out) const;
    Quorin::Molecule* GetOnlineMolecule(boost::shared_ptr<AbstractModel::IObject> object) const;
    void UpdateStoredProperties(boost::shared_ptr<AbstractModel::IObject> object) const;
    // True unless the molecule's user property holds exactly this type and
    // value.
    bool DiffersFromStoredValue(Quorin::Molecule* molecule, double value) const;
    bool DiffersFromStoredValue(Quorin::Molecule* molecule, const std::string& value) const;
    bool DiffersFromStoredValue(Quorin::Molecule* molecule, int value) const;

protected:
    // The value, with differs set against the stored one.
    template <class Value>
    boost::any Answer(Quorin::Molecule* molecule, const Value& value, bool* differs) const
    {
        *differs = DiffersFromStoredValue(molecule, value);
        return value;
    }

private:
    template <class Value>
    bool Differs(Quorin::Molecule* molecule, const Value& value) const;

    unsigned nameId_;
};

class QelMoleculeNumberOfAtomsHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeNumberOfAtomsHelper() : QelMoleculeIntrinsicPropertyHelper(0x110000B) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeMolecularCompositionHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeMolecularCompositionHelper() : QelMoleculeIntrinsicPropertyHelper(0x110000C) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeMolecularFormulaHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeMolecularFormulaHelper() : QelMoleculeIntrinsicPropertyHelper(0x110000D) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeMolecularVolumeHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeMolecularVolumeHelper() : QelMoleculeIntrinsicPropertyHelper(0x110000E) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeMolecularWeightHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeMolecularWeightHelper() : QelMoleculeIntrinsicPropertyHelper(0x110000F) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeExactMolecularWeightHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeExactMolecularWeightHelper() : QelMoleculeIntrinsicPropertyHelper(0x1100010) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeNetFormalChargeHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeNetFormalChargeHelper() : QelMoleculeIntrinsicPropertyHelper(0x110001D) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

class QelMoleculeNetPartialChargeHelper : public QelMoleculeIntrinsicPropertyHelper {
public:
    QelMoleculeNetPartialChargeHelper() : QelMoleculeIntrinsicPropertyHelper(0x110001E) {}
    boost::any GetValue(Quorin::Molecule* molecule, bool* differs) const override;
};

} // namespace TabularModel
