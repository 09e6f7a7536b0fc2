// Cell values and access rights of the proxy tables' columns, with their
// header and column objects.

#include "ProxyObjectTableColumns.h"
#include "ModelPointers.h"
#include "MoleculeIntrinsicHelpers.h"

#include "../model/ModelLookups.h"

#include <QelModel/StructureProvider.h>
#include <QelModel/StructureTexts.h>

#include <AbstractModel/IObject.h>
#include <Common/Color.h>
#include <Common/Exception.h>
#include <Common/OfflineConformation.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>
#include <Common/Structure.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/Molecule.h>
#include <Quorin/ObjectProperty.h>

#include <boost/make_shared.hpp>

#include <array>
#include <set>

namespace TabularModel {
namespace {

// These ids are handed to Names, so column names and object types are compared with the text
// behind an id instead of a literal in the code.
enum TextId : std::uint32_t {
    MoleculeType = 0x1100004,
    ConformationType = 0x1100005,
    Visibility = 0x1100003,
    Structure = 0x1100015,
    Index = 0x1100016,
    TaggedFlag = 0x1100017,
    ColourText = 0x1100018,
    VisibilityLock = 0x1100019,
    ActiveFlag = 0x110001F,
};

// True when CompareStrings reports no difference, that is 0, between the text behind id and the
// given text.
bool Names(std::uint32_t id, const std::wstring& text) { return Common::CompareStrings(id, text, false) == 0; }

// The eight helpers, made together on first use and asked in this order.
const std::array<const QelMoleculeIntrinsicPropertyHelper*, 8>& IntrinsicHelpers()
{
    // Function-local statics are built once, on the first call, and live until the program ends,
    // so the pointers in the array stay valid for all callers.
    static const QelMoleculeNumberOfAtomsHelper atoms;
    static const QelMoleculeExactMolecularWeightHelper exactWeight;
    static const QelMoleculeMolecularCompositionHelper composition;
    static const QelMoleculeMolecularFormulaHelper formula;
    static const QelMoleculeMolecularVolumeHelper volume;
    static const QelMoleculeMolecularWeightHelper weight;
    static const QelMoleculeNetFormalChargeHelper formalCharge;
    static const QelMoleculeNetPartialChargeHelper partialCharge;
    static const std::array<const QelMoleculeIntrinsicPropertyHelper*, 8> helpers = {
        &atoms, &exactWeight, &composition, &formula, &volume, &weight, &formalCharge, &partialCharge};
    return helpers;
}

// Null covers three cases alike: the object is not loaded, it is no Quorin::Object, or it is of
// another class. Callers take null as the sign to use a default or the data storage instead.
const Quorin::Object* OnlineObjectOfClass(const AbstractModel::ObjectId& id, Quorin::ClassType type)
{
    const auto* online = dynamic_cast<const Quorin::Object*>(QelModel::GetOnlineMolecularObject(id));
    return online && online->IsA(type) ? online : nullptr;
}

// Converts a stored structure text to canonical SMILES; a failed conversion,
// an exception of the toolkit included, keeps the structure as it was.
void ConvertStoredStructure(Common::Structure& structure)
{
    // One pointer type fits all three converters, so the format tests only choose and the call
    // with its error handling stands once. A structure in any other format leaves convert null and
    // is returned untouched.
    bool (*convert)(const std::string&, std::string&, double*) = nullptr;
    if (structure.IsMolFormat())
        convert = &QelTabularModel::MolTextToSmiles;
    else if (structure.IsPdbFormat())
        convert = &QelTabularModel::PdbTextToSmiles;
    else if (structure.IsTriposFormat())
        convert = &QelTabularModel::Mol2TextToSmiles;
    if (!convert)
        return;
    std::string smiles;
    double weight = 0.0;
    // The converter writes into the local smiles and weight, and SetData runs only after it
    // returns true. Partial output of a failed conversion therefore cannot reach the structure.
    // Exceptions other than Common::Exception still pass to the caller.
    try {
        if (convert(structure.GetData(), smiles, &weight))
            structure.SetData(smiles, Common::Structure::Smiles, weight);
    } catch (const Common::Exception&) {
    }
}

// The names of the cells that the online rights answer as read-only.
const std::set<std::string>& ReadOnlyOnlineNames()
{
    static const std::set<std::string> names = {"Index",
                                                "Structure",
                                                "Exact Mol. Weight",
                                                "Molecular Composition",
                                                "Molecular Formula",
                                                "Molecular Volume",
                                                "Molecular Weight",
                                                "Net Formal Charge",
                                                "Net Partial Charge",
                                                "Number of Atoms"};
    return names;
}

} // namespace

// Swapping with the still empty member moves the records without copying any, and is what empties
// the caller's list.
ProxyObjectPropertyTableColumnsData::ProxyObjectPropertyTableColumnsData(
    std::vector<ProxyObjectPropertyTableColumnData>& columns)
{
    columns_.swap(columns);
}

std::wstring ProxyObjectPropertyTableColumnsData::GetName(std::int32_t column) const
{
    return IsColumn(column) ? columns_[column].name : std::wstring();
}

// Hands out a copy, so a change to the returned record does not reach the table's columns. The
// result is null outside the columns, and callers must test for that.
boost::shared_ptr<ProxyObjectPropertyTableColumnData> ProxyObjectPropertyTableColumnsData::GetRecord(
    std::int32_t column) const
{
    if (!IsColumn(column))
        return {};
    return boost::make_shared<ProxyObjectPropertyTableColumnData>(columns_[column]);
}

// Column 0 and an index outside the columns both give 0, so the result cannot serve as a range
// check.
std::uint64_t ProxyObjectPropertyTableColumnsData::GetColumnId(std::int32_t column) const
{
    return IsColumn(column) ? std::uint64_t(column) : 0;
}

std::int32_t ProxyObjectPropertyTableColumnsData::GetKind(std::int32_t column) const
{
    return IsColumn(column) ? columns_[column].kind : 0;
}

// Tries the sources in a fixed order: values computed from the row or the object, then the
// intrinsic helpers, then the model's data storage. An object of any other type goes straight to
// the storage. Missing links come back as text in the cell, not as an error.
boost::any ProxyObjectPropertyTableColumnsData::GetProxyCellValue(boost::shared_ptr<AbstractModel::IObject> object,
                                                                  std::int32_t row, std::int32_t column) const
{
    if (!object || !IsColumn(column))
        return {};
    const auto& name = columns_[column].name;
    const auto type = object->GetType();
    const auto id = object->GetId();
    const bool molecule = Names(MoleculeType, type);
    // A conformation gets the computed columns only in offline-conformation mode; otherwise even
    // its index and visibility are looked up in the storage by name.
    const bool conformation = !molecule && Common::UseOfflineConformation() && Names(ConformationType, type);

    boost::any result;
    bool structureLookup = false;
    if (molecule || conformation) {
        // Rows count from 0 but are shown from 1, so row 0 displays 1.
        if (Names(Index, name))
            return int(row + 1);
        if (Names(Visibility, name))
            return object->IsVisible();
    }
    if (molecule) {
        if (Names(VisibilityLock, name))
            return object->IsVisibilityLocked();
        if (Names(ColourText, name)) {
            // Only a loaded object has a colour to read; a stored one is shown in opaque white.
            if (const auto* online = OnlineObjectOfClass(id, Quorin::Object::classType))
                return Common::Color(online->GetColor());
            Common::Color white;
            white.SetRGB(255, 255, 255, 255);
            return white;
        }
        if (Names(TaggedFlag, name) || Names(ActiveFlag, name)) {
            boost::any flag;
            // A flag that the object does not have reads as false, so the cell still holds a
            // value.
            if (object->GetProperty(name, flag) > 0)
                return flag;
            return false;
        }
        bool helped = false;
        for (const auto* helper : IntrinsicHelpers()) {
            if (!helper->Matches(name))
                continue;
            // A matching helper without a value ends the search but not the lookup: helped keeps
            // the name from being tested as the structure column, and the storage is asked next.
            // Whatever the helper left in result is the answer if the storage finds nothing.
            if (helper->GetPropertyValue(object, result))
                return result;
            helped = true;
            break;
        }
        if (!helped && Names(Structure, name)) {
            // This text is the fallback for a stored molecule whose structure cannot be found.
            result = std::wstring(L"<Structure>");
            if (OnlineObjectOfClass(id, Quorin::Molecule::classType)) {
                // For a loaded molecule the structure carries only its id and a provider made for
                // that id; no structure text is set here and the storage is not read.
                Common::Structure structure(Common::Structure::Smiles);
                structure.SetId(int(id.key));
                structure.SetProvider(boost::make_shared<QelTabularModel::StructureProvider>(id));
                return structure;
            }
            structureLookup = true;
        }
    }

    auto model = object->GetModel(false);
    if (!model)
        return std::wstring(L"No model");
    auto manager = GetModelDataStorageManagerPrivate(model);
    if (!manager)
        return std::wstring(L"No data storage manager");
    boost::any value;
    bool found = false;
    if (structureLookup) {
        found = manager->RetrieveObjectProperty(id, name, value);
        // The pointer form of any_cast gives null for another type and otherwise points into
        // value, so the edits below change the cell that is returned.
        if (auto* structure = boost::any_cast<Common::Structure>(&value)) {
            structure->SetId(int(id.key));
            // A structure in this format gets a provider and keeps its data; the others are
            // converted to SMILES where a converter exists.
            if (structure->IsQvxFormat())
                structure->SetProvider(boost::make_shared<QelTabularModel::StructureProvider>(id));
            else
                ConvertStoredStructure(*structure);
        }
    } else {
        found = manager->GetPropertyByName(id, name, value, true) > 0;
    }
    if (!found)
        return result;
    // Narrow text is widened so that text cells reach the host as std::wstring; other types pass
    // unchanged.
    if (const auto* narrow = boost::any_cast<std::string>(&value))
        return Common::ToWString(*narrow);
    return value;
}

// The answers are sums of the access bits: 5 is 1 + 4, readable and visible, and 7 adds 2 for
// writable. A missing object or column gives 5. A molecule's column of kind 4 gives 5 and one of
// kind 8 gives 7, unless its name is among the fixed read-only ones.
std::uint32_t ProxyObjectPropertyTableColumnsData::GetColumnAccessRights(
    boost::shared_ptr<AbstractModel::IObject> object, std::int32_t column) const
{
    if (!IsColumn(column))
        return 5;
    if (!object)
        return 5;
    const auto type = object->GetType();
    if (type == L"Molecule" || (Common::UseOfflineConformation() && type == L"Conformation")) {
        const auto& record = columns_[column];
        const bool readOnly = Names(Index, record.name) || Names(ColourText, record.name)
                           || Names(Structure, record.name) || record.kind == 4;
        return readOnly ? 5 : 7;
    }
    return 7;
}

// For a loaded molecule the fixed names decide first; any other name, and every name on an object
// of another class, is decided by the object's own property. A name without such a property counts
// as fully accessible.
std::uint32_t ProxyObjectPropertyTableColumnsData::GetColumnAccessRights(Quorin::Object* object,
                                                                       std::int32_t column) const
{
    if (!object || !IsColumn(column))
        return 5;
    const auto name = Common::ToSString(columns_[column].name);
    if (object->IsA(Quorin::Molecule::classType)) {
        if (ReadOnlyOnlineNames().count(name))
            return 5;
        if (name == "Visible") {
            // Only a tree node has a visibility lock; any other object counts as unlocked.
            const auto* node = dynamic_cast<Quorin::TreeNode*>(object);
            return node && node->IsVisibilityLocked() ? 5 : 7;
        }
        if (name == "Name" || name == "Tagged" || name == "Visibility Locked" || name == "Color")
            return 7;
    }
    const auto property = object->GetPropertyAsObjectProperty(CStringA(name));
    if (property.IsEmpty())
        return 7;
    // A property that is readable and visible but not writable gives 1 + 0 + 4 = 5.
    return (property.IsReadable() ? 1u : 0u) | (property.IsWritable() ? 2u : 0u) | (property.IsVisible() ? 4u : 0u);
}

ProxyObjectPropertyTableColumnHeader::ProxyObjectPropertyTableColumnHeader(
    boost::shared_ptr<ProxyObjectTable> owner, boost::shared_ptr<ProxyObjectPropertyTableColumnsData> columns)
    : owner_(owner), columns_(std::move(columns))
{
}

boost::shared_ptr<AbstractModel::IObjectPropertyColumn> ProxyObjectPropertyTableColumnHeader::GetColumn(
    std::uint32_t index)
{
    // shared_from_this requires that the header is already held by a shared_ptr. A column made
    // without a record has an empty name and reports itself as a user property.
    return boost::make_shared<ProxyObjectPropertyTableColumn>(shared_from_this(),
                                                              columns_->GetRecord(std::int32_t(index)));
}

ProxyObjectPropertyTableColumn::ProxyObjectPropertyTableColumn(
    boost::shared_ptr<ProxyObjectPropertyTableColumnHeader> owner,
    boost::shared_ptr<ProxyObjectPropertyTableColumnData> record)
    : owner_(owner), record_(std::move(record))
{
}

} // namespace TabularModel
