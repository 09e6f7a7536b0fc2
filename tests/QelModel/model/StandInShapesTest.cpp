// The shapes of the stand-ins that the module overrides and calls: the
// object's property read and write, the command's wait-cursor question, the
// class types and class names of the molecular library, and the data-storage
// library's name inside the molecular library's namespace.

// The molecular library has a class Quorin::DataStorage of its own; its
// headers, included after it, must still mean the data-storage library where
// they name it.
#include <Quorin/UserProperties.h>

#include "ModelFixture.h"

#include <AbstractModel/IObject.h>
#include <DataStorage/ProxyObject.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Command.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/DocumentSettings.h>
#include <Quorin/Molecule.h>
#include <Quorin/OIV.h>
#include <Quorin/Object.h>
#include <Quorin/ObjectProperty.h>
#include <Quorin/QelSignalBroadcaster.h>
#include <QelUtilities/MoleculeDataObject.h>
#include <Quorin_Commands/ObjectCommands.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using AbstractModel::IObject;

// GetProperty(name, value) answers a status and fills the value.
static_assert(std::is_same_v<decltype(&IObject::GetProperty),
                             AbstractModel::QueryStatus (IObject::*)(const std::wstring&, boost::any&) const>);
// SetPropertyWithFlags(name, value, flags, notify) answers an AssignmentStatus.
static_assert(std::is_same_v<decltype(&IObject::SetPropertyWithFlags),
                             AbstractModel::AssignmentStatus (IObject::*)(const std::wstring&, const boost::any&,
                                                                          AbstractModel::PropertyFlags, bool)>);
// Commands override DisplayWaitCursor(document).
static_assert(std::is_same_v<decltype(&Quorin::Command::DisplayWaitCursor),
                             bool (Quorin::Command::*)(Quorin::ChemDoc*) const>);
static_assert(std::is_base_of_v<::DataStorage::DataStoragePropertyDatabaseV1, Quorin::DataModelPropertyDatabaseV1>);

// A command that records the document it is asked about.
class WaitCursorCommand : public Quorin::Command {
public:
    explicit WaitCursorCommand(Quorin::ChemDoc** asked) : asked_(asked) {}
    bool DisplayWaitCursor(Quorin::ChemDoc* document) const override
    {
        *asked_ = document;
        return true;
    }
    Quorin::Command* Copy() const override { return new WaitCursorCommand(asked_); }
    bool Do(Quorin::ChemDoc*) override { return true; }
    CStringA GetName() const override { return "Wait Cursor"; }

private:
    Quorin::ChemDoc** asked_;
};

TEST(StandInShapes, TheCommandRoadAsksTheWaitCursorWithTheDocument)
{
    auto document = QelTesting::MakeDocument();
    Quorin::ChemDoc* asked = nullptr;
    WaitCursorCommand command(&asked);
    EXPECT_TRUE(document->ApplyCommand(command));
    EXPECT_EQ(asked, document.get());
}

TEST(StandInShapes, MoleculesAndConformationsAnswerTheirStaticClassType)
{
    static_assert(Quorin::Molecule::GetStaticClassType() == Quorin::Molecule::classType);
    static_assert(Quorin::Conformation::GetStaticClassType() == Quorin::Conformation::classType);
    EXPECT_EQ(Quorin::Base::FindClassName(Quorin::Molecule::GetStaticClassType()), "Molecule");
    EXPECT_EQ(Quorin::Base::FindClassName(Quorin::Conformation::GetStaticClassType()), "Conformation");
}

TEST(StandInShapes, FindClassNameByNameTakesClassAndCommonNamesIgnoringCase)
{
    using Quorin::Base;
    EXPECT_EQ(Base::FindClassName(std::string("Molecule")), "Molecule");
    EXPECT_EQ(Base::FindClassName(std::string("CONFORMATION")), "Conformation");
    EXPECT_EQ(Base::FindClassName(std::string("treeroot")), "TreeRoot");
    // The common name of the tree root differs from its class name.
    EXPECT_EQ(Base::FindClassName(std::string("Tree Root")), "TreeRoot");
    EXPECT_EQ(Base::FindClassName(std::string("tree ROOT")), "TreeRoot");
    EXPECT_EQ(Base::FindClassName(std::string("Shape")), "");
    EXPECT_EQ(Base::FindClassName(std::string()), "");
    // The by-type form beside it.
    EXPECT_EQ(Base::FindClassName(Quorin::ClassType(1)), "TreeRoot");
    EXPECT_EQ(Base::FindClassName(Quorin::ClassType(999)), "");
    // By name, then class type: how a class name turns into a class type.
    EXPECT_EQ(Base::FindClassType(Base::FindClassName(std::string("tree root"))), 1);
    EXPECT_EQ(Base::FindClassType(Base::FindClassName(std::string("unknown"))), 0);
}

} // namespace
