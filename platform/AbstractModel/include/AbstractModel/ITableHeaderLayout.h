#pragma once
// How a header's sections are arranged on screen.

#include <cstdint>
#include <vector>

namespace AbstractModel {

// Positions and sizes are signed; -1 stands for none or the default.
class ITableHeaderLayout {
public:
    virtual ~ITableHeaderLayout() = default;

    // The number of leading sections that stay in place.
    virtual std::int32_t GetFrozenCount() = 0;
    virtual std::int32_t GetVisualIndex(std::int32_t logicalIndex) = 0;
    virtual std::int32_t GetLogicalIndex(std::int32_t visualIndex) = 0;
    // The sections that the section at the position spans.
    virtual std::vector<std::int32_t> GetSpannedSections(std::int32_t position) = 0;
    virtual std::int32_t GetSectionSize(std::int32_t position) = 0;
    virtual bool IsSectionVisible(std::int32_t position) = 0;
    virtual void SetFrozenCount(std::int32_t count) = 0;
    virtual void MoveSection(std::int32_t from, std::int32_t to) = 0;
    virtual void ResizeSection(std::int32_t position, std::int32_t size) = 0;
    virtual void ResetSection(std::int32_t position) = 0;
};

class ITableColumnHeaderLayout : public ITableHeaderLayout {
public:
    virtual std::int32_t GetColumnWidth(std::int32_t position) = 0;
};

} // namespace AbstractModel
