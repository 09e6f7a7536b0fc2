#pragma once
// The settings of a document that travel with a copy of it: options, the
// viewing matrix and the table layout.

#include <QelModel/ObjectId.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Quorin {

// Display and behaviour options of a document, or of one of its objects.
// Stand-in decision: named integer values; two sets of options are equal when
// their values are, whoever they belong to.
class DataModelOptions {
public:
    // owner: the object whose options these are; null for a document.
    explicit DataModelOptions(const AbstractModel::ObjectId& owner) : owner_(owner) {}

    const AbstractModel::ObjectId& GetOwner() const { return owner_; }
    const std::map<std::string, int>& GetValues() const { return values_; }
    void SetValues(const std::map<std::string, int>& values) { values_ = values; }
    void SetValue(const std::string& name, int value) { values_[name] = value; }

    bool operator==(const DataModelOptions& other) const { return values_ == other.values_; }

private:
    AbstractModel::ObjectId owner_;
    std::map<std::string, int> values_;
};

// The viewing transformation, row by row.
using Matrix = std::array<double, 16>;
constexpr Matrix IdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The names of the table columns in display order.
using TableLayout = std::vector<std::string>;

} // namespace Quorin
