#pragma once
// A named section of a header, a column, and a column that shows a property.

#include <cstdint>
#include <string>

namespace AbstractModel {

class ITableSection {
public:
    virtual ~ITableSection() = default;

    virtual void SetName(const std::wstring& name) = 0;
    virtual std::wstring GetName() = 0;
    // Whether the section stays in place while the others scroll.
    virtual bool IsFrozen() = 0;
    // Whether the user may change the section's size.
    virtual bool IsResizable() = 0;
};

class ITableColumn : public ITableSection {
};

class IObjectPropertyColumn : public ITableColumn {
public:
    virtual std::wstring GetPropertyName() = 0;
    virtual std::int32_t GetFieldCount() = 0;
    virtual std::int32_t GetFieldIndex() = 0;
    virtual std::wstring GetFieldName() = 0;
    virtual std::int32_t GetPropertyType() = 0;
    virtual bool IsUserProperty() = 0;
};

} // namespace AbstractModel
