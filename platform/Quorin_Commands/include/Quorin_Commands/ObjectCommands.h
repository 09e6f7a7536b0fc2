#pragma once
// The molecular library's selection, visibility and instantiation commands.
//
// Stand-in decisions: each command keeps what it was given, for tests to read.
// Objects are found by object number in the document being changed; numbers
// that name no object of it are passed over. CmdSelect with add false replaces
// the selection. Instantiating a stored molecule loads it under the tree root
// with the same object number from its stored form ("qvx", "mol", "mol2" or
// "pdb"); objects already loaded, and stored objects without a stored form
// that reads, are left as they are.

#include <Quorin/Command.h>
#include <Quorin/OIV.h>
#include <QelModel/ObjectIdVector.h>

#include <vector>

namespace Quorin_Commands {

// A command over an array of objects.
class ObjectArrayCommand : public Quorin::Command {
public:
    ObjectArrayCommand(const Quorin::OIV::Array& objects, bool flag) : objects_(objects), flag_(flag) {}
    const Quorin::OIV::Array& GetObjects() const { return objects_; }
    bool GetFlag() const { return flag_; }

protected:
    // Calls apply for each tree node of the array that the document holds.
    template <class Apply>
    bool ForEachNode(Quorin::ChemDoc* document, Apply apply) const;

private:
    Quorin::OIV::Array objects_;
    bool flag_;
};

class CmdSelect : public ObjectArrayCommand {
public:
    CmdSelect(const Quorin::OIV::Array& objects, bool add, bool notify)
        : ObjectArrayCommand(objects, add), notify_(notify) {}
    bool GetNotify() const { return notify_; }
    Command* Copy() const override { return new CmdSelect(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Select"; }

private:
    bool notify_;
};

class CmdUnSelectAll : public Quorin::Command {
public:
    Command* Copy() const override { return new CmdUnSelectAll(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "UnSelectAll"; }
};

class CmdInVisible : public ObjectArrayCommand {
public:
    using ObjectArrayCommand::ObjectArrayCommand;
    Command* Copy() const override { return new CmdInVisible(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "InVisible"; }
};

class CmdVisible : public ObjectArrayCommand {
public:
    using ObjectArrayCommand::ObjectArrayCommand;
    Command* Copy() const override { return new CmdVisible(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "Visible"; }
};

class CmdInstantiateObjects : public Quorin::Command {
public:
    CmdInstantiateObjects(const AbstractModel::ObjectId& id, bool flag, bool second, bool dontFitView);
    CmdInstantiateObjects(const Common::VectorInterface<AbstractModel::ObjectId>& ids, bool flag, bool second,
                          bool dontFitView);

    const std::vector<AbstractModel::ObjectId>& GetIds() const { return ids_; }
    bool GetFlag() const { return flag_; }
    bool GetSecondFlag() const { return second_; }
    bool GetDontFitView() const { return dontFitView_; }

    Command* Copy() const override { return new CmdInstantiateObjects(*this); }
    bool Do(Quorin::ChemDoc* document) override;
    CStringA GetName() const override { return "InstantiateObjects"; }

private:
    std::vector<AbstractModel::ObjectId> ids_;
    bool flag_, second_, dontFitView_;
};

} // namespace Quorin_Commands
