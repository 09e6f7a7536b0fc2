#pragma once
// A library object whose intrinsic properties are whatever the test gives it,
// of any class type, for the object tables' tests.

#include <Quorin/Object.h>
#include <Quorin/ObjectProperty.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace QelTesting {

// A property as the library would report it; type name and fields optional.
inline Quorin::ObjectProperty Property(const char* name, int type, const char* text, const char* typeName = "",
                                       unsigned access = Quorin::ObjectProperty::Readable
                                           | Quorin::ObjectProperty::Writable | Quorin::ObjectProperty::Visible,
                                       std::vector<Quorin::ObjectProperty::Field> fields = {})
{
    Quorin::ObjectProperty property(name, type, text, access, std::move(fields));
    property.SetType(typeName);
    return property;
}

class ScriptedObject : public Quorin::TreeNode {
public:
    ScriptedObject(Quorin::ClassType type, Quorin::ObjectProperty::Array properties)
        : TreeNode(type, false), properties(std::move(properties))
    {
    }

    Quorin::ObjectProperty::Array properties;

protected:
    void AppendProperties(Quorin::ObjectProperty::Array& out) const override
    {
        out.insert(out.end(), properties.begin(), properties.end());
    }
    Quorin::ObjectProperty GetIntrinsicProperty(const std::string& name) const override
    {
        const auto found = std::find_if(properties.begin(), properties.end(),
                                        [&](const Quorin::ObjectProperty& p) { return p.GetName() == name.c_str(); });
        return found == properties.end() ? Quorin::ObjectProperty() : *found;
    }
};

} // namespace QelTesting
