// The typed-property command: one batch write through the data storage, then
// the class's page layout learns the property.

#include <QelModel/CmdSetTypedProperty.h>

#include "../model/ModelLookups.h"

#include <AbstractModelDatabase/PropertyDatabaseV1.h>
#include <Common/Strings.h>
#include <DataStorage/SetProperty.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

namespace QelModel {
namespace {

// The framework's type names of the two classes that the command serves.
constexpr std::uint32_t MoleculeTypeName = 0x1100004;
constexpr std::uint32_t ConformationTypeName = 0x1100005;

// The string identifier of a class's type name, 0 for a class not served.
std::uint32_t TypeNameId(std::uint16_t classType)
{
    if (classType == Quorin::Molecule::GetStaticClassType())
        return MoleculeTypeName;
    if (classType == Quorin::Conformation::GetStaticClassType())
        return ConformationTypeName;
    return 0;
}

} // namespace

// The scope is only stored here; Do turns it into identifiers of the given class when it runs, so
// the objects are those found at that moment.
CmdSetTypedProperty::CmdSetTypedProperty(const std::uint16_t& classType,
                                         Quorin_Commands::OfflineablesHelper::Scope scope, const std::wstring& name,
                                         const boost::any& value)
    : classType_(classType), objects_(scope), name_(name), value_(value) {}

CmdSetTypedProperty::CmdSetTypedProperty(const AbstractModel::ObjectId& id, const std::wstring& name,
                                         const boost::any& value)
    : classType_(id.classType), objects_(id), name_(name), value_(value) {}

// The first identifier's class stands for the whole list, because Do writes the batch under one
// type name. An empty vector has no front, so it gets class 0 instead.
CmdSetTypedProperty::CmdSetTypedProperty(const std::vector<AbstractModel::ObjectId>& ids, const std::wstring& name,
                                         const boost::any& value)
    : classType_(ids.empty() ? 0 : ids.front().classType), objects_(ids), name_(name), value_(value) {}

// Unlike the assignment below, the copy does not take over updateHint_; Do sets it anew before
// anything else.
CmdSetTypedProperty::CmdSetTypedProperty(const CmdSetTypedProperty& other)
    : Command(other), classType_(other.classType_), objects_(other.objects_), name_(other.name_), value_(other.value_)
{
}

CmdSetTypedProperty::~CmdSetTypedProperty() = default;

CmdSetTypedProperty& CmdSetTypedProperty::operator=(const CmdSetTypedProperty& other)
{
    Command::operator=(other);
    classType_ = other.classType_;
    objects_ = other.objects_;
    name_ = other.name_;
    value_ = other.value_;
    updateHint_ = other.updateHint_;
    return *this;
}

Quorin::Command* CmdSetTypedProperty::Copy() const
{
    return new CmdSetTypedProperty(*this);
}

bool CmdSetTypedProperty::Do(Quorin::ChemDoc* document)
{
    // Reset first, so that a run that fails after an earlier success does not keep that run's
    // hint.
    updateHint_ = UpdateNothing;
    const Quorin::TreeRoot* root = document ? document->GetTreeRoot() : nullptr;
    if (!root)
        return false;
    const auto rootId = document->GetTreeRootId();
    auto* database = rootId.IsNull() ? nullptr : GetObjectPropertyDatabase(rootId, false);
    if (!database)
        return false;

    std::vector<AbstractModel::ObjectId> ids;
    if (objects_.GetObjects(root, classType_, ids) == 0)
        return false;
    // Any class other than molecule and conformation ends here, before anything is written.
    const std::uint32_t typeNameId = TypeNameId(classType_);
    if (typeNameId == 0)
        return false;
    const std::wstring typeName = WStringFromId(typeNameId);

    Common::StdVectorAdapter<AbstractModel::ObjectId> list(ids);
    // The whole list goes out in one call. When it answers false, neither the page layout nor the
    // hint is touched, so the layout is not told of a property whose write failed.
    if (!DataStorage::SetProperty::BatchSet(database->GetAbstractModel(), list, typeName, name_, value_, true, false))
        return false;
    // Both narrow strings are temporaries that live until the end of this full expression, which
    // keeps their c_str() pointers valid through both calls.
    document->GetPageLayout(Common::ToSString(typeName).c_str(), true)->AddProperty(Common::ToSString(name_).c_str());
    updateHint_ = UpdateProperties;
    return true;
}

} // namespace QelModel
