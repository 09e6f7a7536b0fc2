/*
 * Turns identifiers into text, property databases and loaded objects by forwarding to the string
 * loader, the property database and Quorin. The object lookups build on each other:
 * GetOnlineMolecularObject calls GetOnlineObjectAs, which asks GetObjectPropertyDatabase for the
 * database with create set to false.
 */
#include "ModelLookups.h"

#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <boost/algorithm/string/case_conv.hpp>
#include <QelModel/IModelHelper.h>
#include <Quorin/Object.h>

namespace QelModel {

std::wstring WStringFromId(std::uint32_t id)
{
    return Common::StringLoader::Instance().GetString(id);
}

AbstractModelDatabase::PropertyDatabaseV1* GetObjectPropertyDatabase(const AbstractModel::ObjectId& id, bool create)
{
    return AbstractModelDatabase::PropertyDatabaseV1::GetInstance(id.GetModelId(), create);
}

Quorin::Object* GetOnlineObjectAs(const AbstractModel::ObjectId& id, bool* online)
{
    auto* database = GetObjectPropertyDatabase(id, false);
    // On this way out online is left unwritten, so a caller that reads it needs to give it a value
    // beforehand.
    if (database == nullptr)
        return nullptr;
    return dynamic_cast<Quorin::Object*>(database->GetOnlineObject(id, online));
}

Quorin::Base* GetOnlineMolecularObject(const AbstractModel::ObjectId& id)
{
    return GetOnlineObjectAs(id, nullptr);
}

std::wstring GetClassTypeName(const AbstractModel::ObjectId& id)
{
    return Common::ToWString(Quorin::Base::GetTypeName(id.classType));
}

unsigned short FindClassTypeByName(const std::wstring& name)
{
    return Quorin::Base::FindClassType(boost::algorithm::to_lower_copy(Common::ToSString(name)));
}

int GetTypeTrackerOIDs(Quorin::TreeRoot* root, unsigned short classType, Quorin::OIDArray& oids)
{
    root->GetTypeTrackerOIDArray(oids, classType);
    return oids.GetSize();
}

bool ExecuteCommandThroughModel(boost::shared_ptr<AbstractModel::IAbstractModel> model, Quorin::Command& command,
                                bool first, bool second)
{
    // The cast shares ownership with model, so for a matching model the object outlives the reset
    // below; otherwise helper is empty and the answer is false.
    auto helper = boost::dynamic_pointer_cast<IModelHelper>(model);
    model.reset();
    return helper && helper->ExecuteCommand(command, first, second);
}

} // namespace QelModel
