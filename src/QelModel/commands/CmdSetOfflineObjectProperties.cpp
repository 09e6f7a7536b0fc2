// The offline-property command: label, visibility, visibility lock, colour and
// typed properties of loaded and stored objects, stored objects to be shown
// loaded first in one batch.

#include <QelModel/CmdSetOfflineObjectProperties.h>

#include "../model/ModelLookups.h"

#include <Common/Color.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/DataStoragePropertyDatabaseV1.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <array>
#include <locale>
#include <optional>

namespace QelModel {
namespace {

// The four names handled specially, in the order they are recognised.
enum Special { Label, Visibility, Colour, VisibilityLock, SpecialCount };
constexpr std::array<std::uint32_t, SpecialCount> SpecialNameIds = {0x110000A, 0x1100003, 0x1100018, 0x1100019};

// The colour a value starts from before its text is read: opaque black.
constexpr std::uint32_t StartColour = 0xFF000000;

// The user's default locale; the classic one when the user's is not installed.
std::locale UserLocale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

// The index of each special name, and the names dropped because they repeat
// a special name met before.
struct NameRoles {
    explicit NameRoles(const CmdSetOfflineObjectProperties::Texts& names) : dropped(names.size(), false)
    {
        for (std::size_t j = 0; j < names.size(); ++j)
            for (std::size_t k = 0; k < SpecialCount; ++k)
                if (Common::CompareStrings(SpecialNameIds[k], names[j], false) == 0) {
                    if (special[k])
                        dropped[j] = true;
                    else
                        special[k] = j;
                    break;
                }
    }
    // The special property of name j, or SpecialCount for an ordinary one.
    std::size_t RoleOf(std::size_t j) const
    {
        for (std::size_t k = 0; k < SpecialCount; ++k)
            if (special[k] == j)
                return k;
        return SpecialCount;
    }

    std::array<std::optional<std::size_t>, SpecialCount> special;
    std::vector<bool> dropped;
};

// Sets the values of one object, online or offline, through its proxy.
class ValueSetter {
public:
    ValueSetter(DataStorage::DataStoragePropertyDatabaseV1& database, const AbstractModel::ObjectId& id,
                Quorin::Object* online, DataStorage::IProxyObject& proxy, std::wistringstream& stream,
                unsigned int& updateHint)
        : database_(database), id_(id), online_(online), proxy_(proxy), stream_(stream), updateHint_(updateHint) {}

    // Whether the value could be applied.
    bool Set(std::size_t role, const std::wstring& name, const std::wstring& value)
    {
        switch (role) {
        case Label: return SetLabel(value);
        case Visibility: return SetVisibility(value);
        case Colour: return SetColour(name, value);
        case VisibilityLock: return SetVisibilityLock(name, value);
        default: return SetTyped(name, value);
        }
    }

private:
    bool SetLabel(const std::wstring& value)
    {
        if (online_)
            online_->SetLabel(Common::ToSString(value));
        else
            proxy_.SetName(value);
        return true;
    }

    // A molecule is shown or hidden alone, any other object with what lies
    // below it.
    bool SetVisibility(const std::wstring& value)
    {
        bool visible = false;
        if (!Common::ToBool(value, visible) || !online_)
            return false;
        const bool molecule = online_->IsA(Quorin::Molecule::classType);
        if (visible)
            online_->SetVisible(!molecule);
        else
            online_->SetInvisible(!molecule);
        updateHint_ |= Quorin::Command::UpdateVisibility;
        if (molecule)
            updateHint_ |= Quorin::Command::UpdateMoleculeVisibility;
        return true;
    }

    // Colour text that cannot be read fails and leaves the colour as it was.
    bool SetColour(const std::wstring& name, const std::wstring& value)
    {
        Common::Color colour(StartColour);
        if (!colour.SetRGB(Common::ToSString(value)))
            return false;
        if (!online_)
            return proxy_.SetProperty(name, boost::any(colour), true) > 0;
        online_->SetColor(colour);
        updateHint_ |= Quorin::Command::UpdateColor;
        return true;
    }

    // The proxy's status is not looked at: the lock table holds the value.
    bool SetVisibilityLock(const std::wstring& name, const std::wstring& value)
    {
        bool locked = false;
        if (!Common::ToBool(value, locked))
            return false;
        if (auto* table = database_.GetVisibilityLockTable())
            table->Set(id_, locked, true);
        if (auto* node = dynamic_cast<Quorin::TreeNode*>(online_)) {
            proxy_.SetProperty(name, boost::any(locked), true);
            if (locked)
                node->LockVisibility(true, true);
            else
                node->UnlockVisibility(true, true);
        }
        return true;
    }

    bool SetTyped(const std::wstring& name, const std::wstring& value)
    {
        const boost::any typed = TextToPropertyValue(value, stream_);
        return !typed.empty() && proxy_.SetProperty(name, typed, true) > 0;
    }

    DataStorage::DataStoragePropertyDatabaseV1& database_;
    AbstractModel::ObjectId id_;
    Quorin::Object* online_;
    DataStorage::IProxyObject& proxy_;
    std::wistringstream& stream_;
    unsigned int& updateHint_;
};

// Whether a value text reads as true.
bool ReadsTrue(const std::wstring& text)
{
    bool value = false;
    return Common::ToBool(text, value) && value;
}

} // namespace

boost::any TextToPropertyValue(const std::wstring& text, std::wistringstream& stream)
{
    // Reads one number of the given one's type; it counts only when it takes
    // the whole text.
    const auto readsWhole = [&](auto& number) {
        stream.clear();
        stream.str(text);
        stream >> number;
        return !stream.fail() && stream.eof();
    };
    if (int number = 0; readsWhole(number))
        return number;
    if (double number = 0; readsWhole(number))
        return number;
    return text;
}

CmdSetOfflineObjectProperties::CmdSetOfflineObjectProperties(const std::vector<AbstractModel::ObjectId>& ids,
                                                             const Texts& names, const Texts& values)
    : objects_(ids), names_(names), values_(values) {}

CmdSetOfflineObjectProperties::CmdSetOfflineObjectProperties(const AbstractModel::ObjectId& id, const Texts& names,
                                                             const Texts& values)
    : names_(names), values_(values)
{
    objects_.Add(id);
}

CmdSetOfflineObjectProperties::CmdSetOfflineObjectProperties(const CmdSetOfflineObjectProperties& other)
    : Command(other), CommandWithMultipleResults(other), objects_(other.objects_), names_(other.names_),
      values_(other.values_) {}

CmdSetOfflineObjectProperties::~CmdSetOfflineObjectProperties() = default;

CmdSetOfflineObjectProperties& CmdSetOfflineObjectProperties::operator=(const CmdSetOfflineObjectProperties& other)
{
    Command::operator=(other);
    CommandWithMultipleResults::operator=(other);
    objects_ = other.objects_;
    names_ = other.names_;
    values_ = other.values_;
    updateHint_ = other.updateHint_;
    return *this;
}

Quorin::Command* CmdSetOfflineObjectProperties::Copy() const
{
    return new CmdSetOfflineObjectProperties(*this);
}

bool CmdSetOfflineObjectProperties::Do(Quorin::ChemDoc* document)
{
    updateHint_ = UpdateNothing;
    bool result = false;

    const Quorin::TreeRoot* root = document ? document->GetTreeRoot() : nullptr;
    const std::size_t objectCount = objects_.GetSize();
    const std::size_t nameCount = names_.size();
    // The product is taken in 64 bits, so that no count wraps to match.
    if (!root || objectCount == 0 || nameCount == 0
        || std::uint64_t(objectCount) * std::uint64_t(nameCount) != values_.size())
        return false;
    const auto rootId = document->GetTreeRootId();
    auto* database = dynamic_cast<DataStorage::DataStoragePropertyDatabaseV1*>(GetObjectPropertyDatabase(rootId, false));
    if (!database)
        return false;

    // Zero identifiers keep their places, so that position i still matches
    // object i's values.
    std::vector<AbstractModel::ObjectId> ids(objectCount);
    const AbstractModel::ObjectId* last = nullptr;
    for (std::size_t i = 0; i < objectCount; ++i) {
        ids[i] = objects_.GetAbstractModelObjectId(rootId, std::uint32_t(i));
        if (!ids[i].IsNull())
            last = &ids[i];
    }
    if (!last || last->GetModelId() != rootId.GetModelId())
        return false;

    std::vector<Quorin::Object*> onlineObjects(objectCount, nullptr);
    for (std::size_t i = 0; i < objectCount; ++i) {
        if (ids[i].IsNull())
            continue;
        onlineObjects[i] = GetOnlineObjectAs(ids[i], nullptr);
        if (onlineObjects[i] && onlineObjects[i]->GetRoot() != root)
            return false;
    }

    const NameRoles roles(names_);
    if (const auto visibility = roles.special[Visibility]) {
        PerformVisibilityMadness(objectCount, nameCount, *visibility, ids, *database, true, onlineObjects, result);
        PerformVisibilityMadness(objectCount, nameCount, *visibility, ids, *database, false, onlineObjects, result);
    }

    // A stop in the loop answers the flag as the visibility passes left it,
    // even after values were set.
    const bool resultAfterVisibility = result;
    std::wistringstream stream;
    stream.imbue(UserLocale());
    bool managerChecked = false;
    for (std::size_t i = 0; i < objectCount; ++i) {
        const auto& id = ids[i];
        if (id.IsNull())
            continue;
        // A missing piece stops the command here; what was set stays.
        auto proxy = database->GetProxyObject(id, true);
        auto model = proxy ? proxy->GetModel(false) : nullptr;
        if (!model || model->GetId() != id.GetModelId())
            return resultAfterVisibility;
        if (!managerChecked) {
            auto privateModel = boost::dynamic_pointer_cast<AbstractModel::IAbstractModelPrivate>(model);
            if (!privateModel || !privateModel->GetDataStorageManagerPrivate(false))
                return resultAfterVisibility;
            managerChecked = true;
        }

        ValueSetter setter(*database, id, onlineObjects[i], *proxy, stream, updateHint_);
        bool anySuccess = false;
        for (std::size_t j = 0; j < nameCount; ++j) {
            if (roles.dropped[j])
                continue;
            if (setter.Set(roles.RoleOf(j), names_[j], values_[i * nameCount + j]))
                anySuccess = true;
            else
                SetResult(int(j), false);
        }
        if (anySuccess) {
            updateHint_ |= UpdateProperties;
            SetResult(int(nameCount), true);
            result = true;
        }
    }
    return result;
}

void CmdSetOfflineObjectProperties::PerformVisibilityMadness(std::size_t objectCount, std::size_t nameCount,
                                                             std::size_t visibilityIndex,
                                                             const std::vector<AbstractModel::ObjectId>& ids,
                                                             DataStorage::DataStoragePropertyDatabaseV1& database,
                                                             bool loadPass, std::vector<Quorin::Object*>& onlineObjects,
                                                             bool& result)
{
    boost::shared_ptr<Common::StdVector<AbstractModel::ObjectId>> toLoad(new Common::StdVector<AbstractModel::ObjectId>);
    for (std::size_t i = 0; i < objectCount; ++i) {
        if (ids[i].IsNull() || onlineObjects[i] || !ReadsTrue(values_[i * nameCount + visibilityIndex]))
            continue;
        if (loadPass) {
            toLoad->Append(ids[i]);
            continue;
        }
        onlineObjects[i] = GetOnlineObjectAs(ids[i], nullptr);
        if (onlineObjects[i]) {
            updateHint_ |= UpdateMoleculeVisibility;
            result = true;
        }
        SetResult(int(visibilityIndex), onlineObjects[i] != nullptr);
    }
    // Without a data storage manager nothing is loaded, and the pick-up pass
    // fails those values.
    if (loadPass) {
        if (auto manager = database.GetDataStorageManager())
            manager->LoadObjects(toLoad, true, boost::any());
    }
}

} // namespace QelModel
