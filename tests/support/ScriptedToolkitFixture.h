#pragma once
// Tests against the scripted toolkit, which the module's probe loaded: each
// starts a new script.

#include "ScriptedToolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QelTesting {

class WithScriptedToolkit : public testing::Test {
protected:
    void SetUp() override { StartScript(); }
    // Leaves no failing creation behind for the next test's fixture.
    void TearDown() override { script.Restart(); }

    // A new script, for a test that runs several.
    void StartScript()
    {
        script.Restart();
        lifecycleStart_ = script.lifecycle.size();
    }

    // The requests to make and destroy objects since the test began.
    std::vector<std::string> Lifecycle() const
    {
        return {script.lifecycle.begin() + lifecycleStart_, script.lifecycle.end()};
    }

    scripted_toolkit::Script& script = scripted_toolkit::LoadedScript(SCRIPTED_TOOLKIT_PATH);

private:
    std::size_t lifecycleStart_ = 0;
};

} // namespace QelTesting
