#pragma once
// The molecular library's commands. The command system asks IsSuitable and
// DisplayWaitCursor with the document, runs Do with it and reads
// GetUpdateHint.
//
// Stand-in decision: every operation has a neutral default, so a command
// overrides only what it does.

#include <Windows/Mfc.h>

namespace Quorin {

class ChemDoc;

class Command : public CObject {
public:
    // What the host redraws after a command: a bit set.
    enum UpdateHint : unsigned int {
        UpdateNothing = 0,
        UpdateMoleculeVisibility = 0x1,
        UpdateVisibility = 0x80,
        UpdateProperties = 0x400,
        UpdateColor = 0x800,
    };

    virtual bool CanMerge(const Command&) const { return false; }
    // Whether the host shows its wait cursor while the command runs on the
    // document (stand-in decision: the stand-in host has no cursor to show).
    virtual bool DisplayWaitCursor(ChemDoc* /*document*/) const { return false; }
    virtual bool Execute(ChemDoc* document) { return Do(document); }
    virtual CStringA GetErrorMessage() const { return errorMessage_; }
    virtual CStringA GetErrorString() const { return errorMessage_; }
    virtual CStringA GetResultString() const { return {}; }
    virtual unsigned int GetUpdateHint() const { return UpdateNothing; }
    virtual bool HasCheckpoint() const { return false; }
    virtual bool IsPrivate() const { return false; }
    virtual bool IsReversible() const { return false; }
    virtual bool IsSuitable(ChemDoc*) const { return true; }
    virtual bool IsUndoable() const { return false; }
    virtual bool Merge(const Command&) { return false; }
    virtual bool Revert(ChemDoc*) { return false; }
    virtual void SetErrorMessage(const CStringA& message) { errorMessage_ = message; }
    virtual bool WantsCheckpoint() const { return false; }
    virtual bool CheckSerialNumber() const { return true; }
    virtual int CompareSerialNumber(const Command&) const { return 0; }
    // A new command with this one's data, owned by the caller.
    virtual Command* Copy() const = 0;
    virtual bool Do(ChemDoc* document) = 0;
    virtual CStringA GetCommand() const { return GetName(); }
    virtual CStringA GetName() const = 0;
    virtual bool IsSerializable() const { return false; }
    virtual bool Write(CArchive&) const { return false; }
    virtual bool Read(CArchive&) { return false; }

private:
    CStringA errorMessage_;
};

} // namespace Quorin
