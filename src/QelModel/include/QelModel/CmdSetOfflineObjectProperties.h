#pragma once
// The command that sets named properties, given as text, on loaded and stored
// objects of a document, with one result per failed value and per object with
// a success.

#include <QelModel/Export.h>
#include <QelModel/ObjectId.h>

#include <AbstractModelDatabase/TreePositionCollection.h>
#include <Quorin/Command.h>
#include <Quorin_Commands/CommandWithMultipleResults.h>

#include <boost/any.hpp>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace DataStorage {
class DataStoragePropertyDatabaseV1;
}
namespace Quorin {
class Object;
}

namespace QelModel {

class QELMODEL_EXPORT CmdSetOfflineObjectProperties : public Quorin::Command,
                                                      public Quorin_Commands::CommandWithMultipleResults {
public:
    using Texts = std::vector<std::wstring>;

    // N objects, M names and N x M values, object-major: the value of object
    // i for name j is at i x M + j.
    CmdSetOfflineObjectProperties(const std::vector<AbstractModel::ObjectId>& ids, const Texts& names,
                                  const Texts& values);
    CmdSetOfflineObjectProperties(const AbstractModel::ObjectId& id, const Texts& names, const Texts& values);
    ~CmdSetOfflineObjectProperties() override;
    // Copies everything, the update hint and the results included.
    CmdSetOfflineObjectProperties& operator=(const CmdSetOfflineObjectProperties& other);

    unsigned int GetUpdateHint() const override { return updateHint_; }
    // A copy of the objects, names, values and results, owned by the caller,
    // with update hint 0.
    Quorin::Command* Copy() const override;
    // Sets every value on its object; true when some object had a success or
    // a stored object was brought online to be shown. Wrong counts, a missing
    // piece or a foreign object give false with nothing changed.
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Set Properties"; }

protected:
    CmdSetOfflineObjectProperties(const CmdSetOfflineObjectProperties& other);

private:
    // Stored objects that are to be shown: the load pass loads them in one
    // batch; the pick-up pass finds them online and reports the visibility
    // value of each (success when it came online).
    void PerformVisibilityMadness(std::size_t objectCount, std::size_t nameCount, std::size_t visibilityIndex,
                                  const std::vector<AbstractModel::ObjectId>& ids,
                                  DataStorage::DataStoragePropertyDatabaseV1& database, bool loadPass,
                                  std::vector<Quorin::Object*>& onlineObjects, bool& result);

    AbstractModelDatabase::TreePositionCollection objects_;
    Texts names_;
    Texts values_;
    unsigned int updateHint_ = UpdateNothing;
};

// The typed value of a property text, read with the stream's locale: an int
// when the whole text reads as one, else a double when it reads as one, else
// the text itself as a std::wstring. Leading white space is skipped; trailing
// white space makes the text a text.
QELMODEL_EXPORT boost::any TextToPropertyValue(const std::wstring& text, std::wistringstream& stream);

} // namespace QelModel
