/*
 * Drives the toolkit handles against a scripted toolkit that logs each object it makes, refuses or
 * destroys. A test sets how creation should go, lets a handle live and die, and compares the log
 * with the expected entries.
 */
#include "ChemToolkitSupport.h"
#include "ScriptedToolkitFixture.h"

#include <Common/Strings.h>

#include <functional>

namespace {

using namespace QelTesting;
using scripted_toolkit::Kind;
using Strings = std::vector<std::string>;

class ZUChemAPIHandles : public WithScriptedToolkit {};

TEST_F(ZUChemAPIHandles, ProbeAtLoadMadeAReaderAndReleasedItWithAnExceptionObject)
{
    ASSERT_GE(script.lifecycle.size(), 2u);
    EXPECT_EQ(Strings(script.lifecycle.begin(), script.lifecycle.begin() + 2),
              (Strings{"make MolIO", "destroy MolIO"}));
}

struct HandleKind {
    Kind kind;
    const char* name;
    std::function<void()> makeAndDrop;
};

// Each handle is dropped at the end of its lambda, so one call covers both creation and release.
const HandleKind handleKinds[] = {
    {scripted_toolkit::MolIOKind, "MolIO", [] { QelModel::ZUChemAPIMolIO handle; }},
    {scripted_toolkit::MolPropCalcKind, "MolPropCalc", [] { QelModel::ZUChemAPIMolPropCalc handle; }},
    {scripted_toolkit::MoleculeKind, "Molecule", [] { QelModel::ZUChemAPIMolecule handle; }},
};

TEST_F(ZUChemAPIHandles, DestroyWhatTheyMadeExactlyOnce)
{
    for (const HandleKind& handle : handleKinds) {
        StartScript();
        handle.makeAndDrop();
        EXPECT_EQ(Lifecycle(), (Strings{std::string("make ") + handle.name, std::string("destroy ") + handle.name}));
    }
}

TEST_F(ZUChemAPIHandles, ThrowTheToolkitsReasonWidenedAndDestroyNothingWhenCreationFails)
{
    for (const HandleKind& handle : handleKinds) {
        for (const char* reason : {"no memory for \xC3\x85", ""}) {
            SCOPED_TRACE(std::string(handle.name) + " failing with '" + reason + "'");
            StartScript();
            script.creation[handle.kind] = {true, reason, false};
            EXPECT_EQ(ThrownMessage(handle.makeAndDrop), Common::ToWString(reason));
            // The refusal is the only entry: a handle whose creation failed owns nothing and must
            // not ask for a destroy.
            EXPECT_EQ(Lifecycle(), Strings{std::string("refuse ") + handle.name});
        }
    }
}

TEST_F(ZUChemAPIHandles, LeaveANullObjectAlone)
{
    // Here creation succeeds but yields null, so the log shows a make with no destroy after it.
    script.creation[scripted_toolkit::MolIOKind].givesNull = true;
    {
        const QelModel::ZUChemAPIMolIO handle;
        EXPECT_EQ(static_cast<iZUMolIO*>(handle), nullptr);
    }
    EXPECT_EQ(Lifecycle(), Strings{"make MolIO"});
}

} // namespace
