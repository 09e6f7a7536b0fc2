#pragma once
// One property of a molecular-library object as the library hands it out: its
// name, its fields, a type number, access flags and its value as text.
//
// Stand-in decisions: a default-made property is the empty one that the library
// answers for a name that an object does not have. The type number says how the
// text reads (among others 1 text, 2 boolean, 3 colour, 5 3-D point, 6 2-D
// point, 8 integer; 0 leaves it to the type name: "double", "float", "int",
// "bool", "Color", "Point3d", "CString", ...). A property of several parts (a
// point, say) lists one field per part, each with its own name and text; one
// without listed fields has a single field, unnamed, holding its text. The
// field count can be set apart from the fields, as the library's own
// properties sometimes report 0.

#include <Windows/Mfc.h>

#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Quorin {

class ObjectProperty {
public:
    using PropertyType = int;
    using Array = std::vector<ObjectProperty>;

    enum Access : unsigned { Readable = 1, Writable = 2, Visible = 4, Hidden = 8 };

    struct Field {
        CStringA name;
        CStringA value;
    };

    ObjectProperty() = default;
    ObjectProperty(CStringA name, PropertyType type, CStringA value, unsigned access = Readable | Writable | Visible,
                   std::vector<Field> fields = {})
        : name_(std::move(name)), type_(type), value_(std::move(value)), access_(access), fields_(std::move(fields)),
          fieldCount_(fields_.empty() ? 1 : static_cast<int>(fields_.size()))
    {
    }

    // A property that names its type.
    static ObjectProperty Make(CStringA name, PropertyType type, CStringA typeName, CStringA value, unsigned access,
                               std::vector<Field> fields = {})
    {
        ObjectProperty property(std::move(name), type, std::move(value), access, std::move(fields));
        property.SetType(std::move(typeName));
        return property;
    }
    // A number as the library writes it: classic locale, every digit that
    // tells it apart.
    template <typename T>
    static std::string NumberText(T value)
    {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << std::setprecision(std::numeric_limits<T>::max_digits10) << value;
        return text.str();
    }

    bool IsEmpty() const { return name_.IsEmpty(); }
    const CStringA& GetName() const { return name_; }
    PropertyType GetPropertyType() const { return type_; }
    CStringA GetStringValue() const { return value_; }
    const CStringA& GetType() const { return typeName_; }
    void SetType(CStringA typeName) { typeName_ = std::move(typeName); }

    bool IsReadable() const { return (access_ & Readable) != 0; }
    bool IsWritable() const { return (access_ & Writable) != 0; }
    bool IsVisible() const { return (access_ & Visible) != 0; }
    bool IsHidden() const { return (access_ & Hidden) != 0; }

    int GetFieldCount() const { return fieldCount_; }
    void SetFieldCount(int count) { fieldCount_ = count; }
    // The name and text of a field; empty for an index outside the fields.
    CStringA GetFieldName(int index) const { return InFields(index) ? fields_[std::size_t(index)].name : CStringA(); }
    CStringA GetFieldValue(int index) const
    {
        if (fields_.empty())
            return index == 0 ? value_ : CStringA();
        return InFields(index) ? fields_[std::size_t(index)].value : CStringA();
    }

private:
    bool InFields(int index) const { return index >= 0 && std::size_t(index) < fields_.size(); }

    CStringA name_;
    PropertyType type_ = 0;
    CStringA value_;
    unsigned access_ = 0;
    std::vector<Field> fields_;
    int fieldCount_ = 0;
    CStringA typeName_;
};

} // namespace Quorin
