#pragma once
// Helpers of the tests of the chemistry toolkit binding and calculator.

#include <QelModel/ZUChemAPIBinding.h>

#include <Common/Exception.h>
#include <DataStorage/BasicMoleculeProperties.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace QelTesting {

// The message of the Common::Exception that the call throws; a failure of
// the test when it throws none.
inline std::wstring ThrownMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Common::Exception& exception) {
        return exception.GetMessage();
    }
    ADD_FAILURE() << "no Common::Exception was thrown";
    return L"(nothing thrown)";
}

// Every figure of the record, for comparisons that show what differs.
inline std::string Describe(const DataStorage::BasicMoleculeProperties& properties)
{
    std::ostringstream text;
    text << std::setprecision(17) << "atoms " << properties.numberOfAtoms << ", weight " << properties.molecularWeight
         << ", mass " << properties.exactMass << ", formula '" << properties.formula << "', composition '"
         << properties.composition << "', volume " << properties.volume << ", partial " << properties.netPartialCharge
         << ", formal " << properties.netFormalCharge;
    return text.str();
}

// Every handle fails to make its object, with the interface library's reason.
inline void ExpectNoToolkitLoaded()
{
    const std::wstring notLoaded = L"The chemistry toolkit library is not loaded";
    EXPECT_EQ(ThrownMessage([] { QelModel::ZUChemAPIMolIO handle; }), notLoaded);
    EXPECT_EQ(ThrownMessage([] { QelModel::ZUChemAPIMolPropCalc handle; }), notLoaded);
    EXPECT_EQ(ThrownMessage([] { QelModel::ZUChemAPIMolecule handle; }), notLoaded);
}

// The value of "OrvaneRoot"; empty when unset, as the loader reads it.
inline std::string InstallRoot()
{
    const char* root = std::getenv("OrvaneRoot");
    return root ? root : "";
}

// Sets "OrvaneRoot" while it lives.
class ScopedInstallRoot {
public:
    explicit ScopedInstallRoot(const std::string& root) : saved_(InstallRoot())
    {
        setenv("OrvaneRoot", root.c_str(), 1);
    }
    ~ScopedInstallRoot() { setenv("OrvaneRoot", saved_.c_str(), 1); }
    ScopedInstallRoot(const ScopedInstallRoot&) = delete;
    ScopedInstallRoot& operator=(const ScopedInstallRoot&) = delete;

private:
    std::string saved_;
};

// Captures what a standard C++ stream is given while it lives.
template <typename Char>
class CapturedStream {
public:
    explicit CapturedStream(std::basic_ostream<Char>& stream)
        : stream_(stream), saved_(stream.rdbuf(captured_.rdbuf())) {}
    ~CapturedStream() { stream_.rdbuf(saved_); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::basic_string<Char> Text() const { return captured_.str(); }

private:
    std::basic_ostream<Char>& stream_;
    std::basic_ostringstream<Char> captured_;
    std::basic_streambuf<Char>* saved_;
};

} // namespace QelTesting
