#pragma once
// A document's page layout of one class: the property names that its pages
// show, in the order they were added.

#include <Windows/Mfc.h>

#include <set>
#include <string>
#include <vector>

namespace Quorin {

class PageLayout {
public:
    // Adds a property name; a name already there is not added again.
    void AddProperty(const CStringA& name)
    {
        if (known_.insert(name.GetString()).second)
            properties_.emplace_back(name.GetString());
    }
    const std::vector<std::string>& GetProperties() const { return properties_; }

private:
    std::vector<std::string> properties_;
    std::set<std::string> known_;
};

} // namespace Quorin
