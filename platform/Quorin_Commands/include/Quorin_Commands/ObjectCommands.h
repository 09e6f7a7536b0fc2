#pragma once
// The molecular library's selection, visibility and instantiation commands.
//
// Stand-in decisions: each command keeps what it was given, for tests to read.
// Objects are found by object number in the document being changed; numbers
// that name no object of it are passed over. CmdSelect with add false replaces
// the selection. Instantiating a stored object loads it with the same object
// number from its stored form: the stored tree of a "qvx" form, whatever its
// class, or a molecule read from "mol", "mol2" or "pdb" text; the objects
// below the top one are numbered afresh. The top object takes its record's
// name as label, its selection, visibility and visibility lock, a colour
// set on the record under the text of 0x1100018 ("Color"), and the record's
// value of each user property that the stored tree gives it (the tree's
// flags kept; the record's other names, calculated figures among them, stay
// the record's alone); it is added as the last child of the parent that the
// record names when that is loaded, else of the tree root. A list loads each
// record after its parent when the list holds that too, whatever their
// order, so that the child goes under it (under the root when the parent
// does not load); otherwise in list order. Objects already loaded, and
// stored objects without a stored form that reads as an object of their
// class, are left as they are.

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
