// How the import splits MOL and SD text into records: record ends, data
// items, line ends, blank and unreadable records.

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Methane(const std::string& title, const std::string& end = "\n")
{
    std::string block = title + "\n     RDKit          3D\n\n"
                        "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                        "M  END";
    std::string ended;
    for (char c : block) {
        if (c == '\n')
            ended += end;
        else
            ended += c;
    }
    return ended;
}

struct ImportCase {
    const char* name;
    std::string text;
    std::vector<std::string> labels;
    std::vector<std::string> failurePrefixes;
};

TEST(ImportMolecules, SplitsRecordsAtTheirEnds)
{
    const std::vector<ImportCase> cases = {
        {"data items after the block", Methane("first") + "\n>  <NAME>\nvalue\n\n$$$$\n" + Methane("second") + "\n$$$$\n",
         {"first", "second"}, {}},
        {"no last line break", Methane("only"), {"only"}, {}},
        {"no last record end", Methane("one") + "\n$$$$\n" + Methane("two") + "\n", {"one", "two"}, {}},
        {"Windows line ends", Methane("crlf", "\r\n") + "\r\n$$$$\r\n", {"crlf\r"}, {}},
        {"blank records are skipped", "\n$$$$\n  \n$$$$\n" + Methane("kept") + "\n$$$$\n\n", {"kept"}, {}},
        {"an unreadable record is counted and reported",
         Methane("good") + "\n$$$$\nnot a molecule\n$$$$\n" + Methane("after") + "\n$$$$\n", {"good", "after"},
         {"record 2: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quorin::ChemDoc document;
        const auto imported = Quorin::ImportMolecules(document, c.text);
        std::vector<std::string> labels;
        for (const auto* molecule : imported.molecules)
            labels.push_back(molecule->GetLabel());
        EXPECT_EQ(labels, c.labels);
        ASSERT_EQ(imported.failures.size(), c.failurePrefixes.size());
        for (std::size_t i = 0; i < c.failurePrefixes.size(); ++i)
            EXPECT_EQ(imported.failures[i].rfind(c.failurePrefixes[i], 0), 0u) << imported.failures[i];
    }
}

} // namespace
