#pragma once

#include <string>

namespace AbstractModel {

// A property's name and its three flags.
// Stand-in decision: the constructor's flags are, in order, intrinsic, hidden
// and editable.
class PropertySpecification {
public:
    PropertySpecification(std::wstring name, bool intrinsic, bool hidden, bool editable)
        : name_(std::move(name)), intrinsic_(intrinsic), hidden_(hidden), editable_(editable) {}

    const std::wstring& GetName() const { return name_; }
    bool IsIntrinsic() const { return intrinsic_; }
    bool IsHidden() const { return hidden_; }
    bool IsEditable() const { return editable_; }

private:
    std::wstring name_;
    bool intrinsic_;
    bool hidden_;
    bool editable_;
};

} // namespace AbstractModel
