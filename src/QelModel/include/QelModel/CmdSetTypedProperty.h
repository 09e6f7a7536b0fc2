#pragma once
// The command that sets one typed property on many stored molecules or
// conformations of a document in one batch.

#include <QelModel/Export.h>
#include <QelModel/ObjectId.h>

#include <Quorin/Command.h>
#include <Quorin_Commands/OfflineablesHelper.h>

#include <boost/any.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace QelModel {

class QELMODEL_EXPORT CmdSetTypedProperty : public Quorin::Command {
public:
    // The objects of a class chosen by a scope.
    CmdSetTypedProperty(const std::uint16_t& classType, Quorin_Commands::OfflineablesHelper::Scope scope,
                        const std::wstring& name, const boost::any& value);
    // One object, of its own class.
    CmdSetTypedProperty(const AbstractModel::ObjectId& id, const std::wstring& name, const boost::any& value);
    // A list of objects, of the first one's class (0 for an empty list).
    CmdSetTypedProperty(const std::vector<AbstractModel::ObjectId>& ids, const std::wstring& name,
                        const boost::any& value);
    ~CmdSetTypedProperty() override;
    // Copies everything, the update hint included.
    CmdSetTypedProperty& operator=(const CmdSetTypedProperty& other);

    bool DisplayWaitCursor(Quorin::ChemDoc* /*document*/) const override { return true; }
    unsigned int GetUpdateHint() const override { return updateHint_; }
    // A copy of the data, owned by the caller, with update hint 0.
    Quorin::Command* Copy() const override;
    // Writes the value to every chosen object of the document in one batch
    // and adds the name to the class's page layout; false, with nothing
    // written, when the document, its model, the objects or the class do not
    // qualify, or the batch is refused.
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Set Typed Property"; }

protected:
    // Copies the data; the update hint starts at 0.
    CmdSetTypedProperty(const CmdSetTypedProperty& other);

private:
    std::uint16_t classType_;
    Quorin_Commands::OfflineablesHelper objects_;
    std::wstring name_;
    boost::any value_;
    unsigned int updateHint_ = UpdateNothing;
};

} // namespace QelModel
