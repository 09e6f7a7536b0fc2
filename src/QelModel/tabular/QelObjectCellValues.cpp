// The cells of an object table: special values of the "Structure", "Index",
// "Name" and "Parent" columns, and every other property converted by its type.

#include "QelObjectPropertyColumns.h"

#include <Common/Color.h>
#include <Common/Exception.h>
#include <Common/Strings.h>
#include <Common/Structure.h>
#include <QelModel/StructureTexts.h>
#include <Quorin/Molecule.h>
#include <Quorin/StringUtils.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

namespace TabularQelModel {
namespace {

std::string Narrow(const CStringA& text)
{
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

// Numbers read only when the parse reaches the end of the text; leading
// white space is allowed, so an empty text reads as 0.
bool ParseDouble(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

boost::any ReadDouble(const std::string& text)
{
    double value = 0;
    return ParseDouble(text, value) ? boost::any(value) : boost::any();
}

boost::any ReadFloat(const std::string& text)
{
    double value = 0;
    if (!ParseDouble(text, value))
        return {};
    // From halfway between the largest float and the next power of two, a
    // double rounds past the largest float: it is given as an infinity of its
    // sign rather than left to an overflowing conversion. Anything nearer,
    // the text of the largest float included, is narrowed.
    constexpr double roundsToInfinity = 0x1.ffffffp+127;
    if (std::isfinite(value) && std::fabs(value) >= roundsToInfinity)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return float(value);
}

boost::any ReadInt(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0')
        return {};
    // long is wider than int here: a number beyond int is clamped, as a
    // 32-bit long would give, rather than wrapped.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

boost::any FieldDouble(const Quorin::ObjectProperty& property, int fieldIndex, int fields)
{
    if (fieldIndex < 0 || fieldIndex >= fields)
        return {};
    return ReadDouble(Narrow(property.GetFieldValue(fieldIndex)));
}

// The label, or the class's common name in angle brackets when it has none.
std::wstring LabelOrClass(const Quorin::Object& object)
{
    const std::string& label = object.GetLabel();
    return Common::ToWString(label.empty() ? "<" + CommonClassNameOfObject(&object) + ">" : label);
}

bool IsMoleculeLike(const Quorin::Object& object)
{
    return object.IsA(Quorin::Molecule::classType);
}

// The molecule's structure, or why there is none: an object that claims to
// be a molecule without being one has none, and a toolkit that cannot be
// loaded gives its message rather than an exception.
boost::any StructureCell(Quorin::Object& object)
{
    auto* molecule = dynamic_cast<Quorin::Molecule*>(&object);
    if (!molecule)
        return std::wstring(L"No molecule");
    Common::Structure structure;
    std::wstring error;
    try {
        if (QelTabularModel::MoleculeToStructure(molecule, double(molecule->CalculateMolWeight()), structure, error))
            return structure;
    } catch (const Common::Exception& failure) {
        return failure.GetMessage();
    }
    return error;
}

bool IsFixedMoleculeColumn(const std::string& name)
{
    static const std::set<std::string> names = {"Structure",          "Index",
                                                "Exact Mol. Weight",  "Molecular Composition",
                                                "Molecular Formula",  "Molecular Volume",
                                                "Molecular Weight",   "Net Formal Charge",
                                                "Net Partial Charge", "Number of Atoms"};
    return names.count(name) != 0;
}

} // namespace

std::string CommonClassNameOfObject(const Quorin::Base* object)
{
    if (!object)
        return {};
    const std::string className = Quorin::ClassNameTable::FindName(object->GetClassType());
    return className.empty() ? std::string() : Quorin::Base::GetCommonName(className);
}

boost::any PropertyToAny(const Quorin::ObjectProperty& property, int fieldIndex)
{
    const std::string text = Narrow(property.GetStringValue());
    switch (property.GetPropertyType()) {
    case 0: {
        const CStringA& typeName = property.GetType();
        const bool number = typeName == "double" || typeName == "float" || typeName == "int";
        if (!number)
            return Common::ToWString(text);
        if (fieldIndex != 0)
            return {};
        if (typeName == "double")
            return ReadDouble(text);
        return typeName == "float" ? ReadFloat(text) : ReadInt(text);
    }
    case 2:
        return Quorin::StringUtils::StringToBoolean(property.GetStringValue());
    case 3: {
        // Text that is not a colour, whole, leaves it opaque black.
        Common::Color color(0xFF000000);
        color.SetRGB(text);
        return color;
    }
    case 5:
    case 9:
        return FieldDouble(property, fieldIndex, 3);
    case 6:
        return FieldDouble(property, fieldIndex, 2);
    default:
        return Common::ToWString(text);
    }
}

boost::any QelObjectPropertyColumnList::GetCellValue(Quorin::Object* object, int row, int position) const
{
    const auto* column = At(position);
    if (!object || !column)
        return {};
    const std::string name = Common::ToSString(column->GetName());
    const bool moleculeLike = IsMoleculeLike(*object);
    if (moleculeLike && name == "Structure")
        return StructureCell(*object);
    if (moleculeLike && name == "Index")
        return row + 1;
    if (name == "Name")
        return LabelOrClass(*object);
    if (name == "Parent") {
        const auto* parent = object->GetParent();
        return parent ? LabelOrClass(*parent) : std::wstring(L"<No parent>");
    }
    const auto property = object->GetPropertyAsObjectProperty(CStringA(name));
    if (property.IsEmpty() || property.IsHidden())
        return {};
    return PropertyToAny(property, column->GetFieldIndex());
}

int QelObjectPropertyColumnList::GetCellType(Quorin::Object* object, int position) const
{
    const auto* column = At(position);
    if (!object || !column)
        return -1;
    const auto property = object->GetPropertyAsObjectProperty(CStringA(Common::ToSString(column->GetName())));
    return property.IsEmpty() ? -1 : property.GetPropertyType();
}

unsigned int QelObjectPropertyColumnList::GetCellFlags(Quorin::Object* object, int position) const
{
    const auto* column = At(position);
    if (!object || !column)
        return 0;
    const std::string name = Common::ToSString(column->GetName());
    if (IsMoleculeLike(*object) && IsFixedMoleculeColumn(name))
        return 5;
    const auto property = object->GetPropertyAsObjectProperty(CStringA(name));
    return (property.IsReadable() ? 1u : 0u) | (property.IsWritable() ? 2u : 0u) | (property.IsVisible() ? 4u : 0u);
}

} // namespace TabularQelModel
