// How the import splits MOL and SD text into records: record ends, data
// items, line ends, blank and unreadable records.

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text with each line break written as end.
std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string ended;
    for (char c : text) {
        if (c == '\n')
            ended += end;
        else
            ended += c;
    }
    return ended;
}

std::string Methane(const std::string& title, const std::string& end = "\n")
{
    return WithLineEnds(title + "\n     RDKit          3D\n\n"
                                "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "M  END",
                        end);
}

// A record whose counts line promises two atoms and that holds one.
const std::string TwoAtomsGivenOne = "short\n     RDKit          3D\n\n"
                                     "  2  0  0  0  0  0  0  0  0  0999 V2000\n"
                                     "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "M  END\n$$$$\n";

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
        {"Windows line ends", Methane("crlf", "\r\n") + "\r\n$$$$\r\n", {"crlf"}, {}},
        {"blank records are skipped", "\n$$$$\n  \n$$$$\n" + Methane("kept") + "\n$$$$\n\n", {"kept"}, {}},
        {"an unreadable record is counted and reported at its first line",
         Methane("good") + "\n$$$$\nnot a molecule\n$$$$\n" + Methane("after") + "\n$$$$\n", {"good", "after"},
         {"record 2 (line 8): "}},
        // The reader counts a record's lines from its first: its line 6 is
        // the file's line 13.
        {"a reason that names a line is reported at that file line", Methane("good") + "\n$$$$\n" + TwoAtomsGivenOne,
         {"good"}, {"record 2 (line 13): "}},
        // Some of the reader's reasons run the number on: "on line4".
        {"a reason whose line number is run on is reported at that file line",
         Methane("good") + "\n$$$$\nempty counts\n\n\n\nM  END\n$$$$\n", {"good"}, {"record 2 (line 11): "}},
        {"Windows line ends count one line each",
         Methane("good", "\r\n") + "\r\n$$$$\r\n" + WithLineEnds(TwoAtomsGivenOne, "\r\n"), {"good"},
         {"record 2 (line 13): "}},
        {"skipped blank records count their lines", "\n$$$$\n  \n$$$$\nnot a molecule\n$$$$\n", {},
         {"record 1 (line 5): "}},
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

// Progress hears of every record once it is read, an unreadable one too,
// out of the records the text holds; blank records are none.
TEST(ImportMolecules, TellsProgressOfEachRecordRead)
{
    const std::string text =
        "\n$$$$\n" + Methane("one") + "\n$$$$\nnot a molecule\n$$$$\n" + Methane("two") + "\n$$$$\n\n";
    std::vector<std::pair<std::size_t, std::size_t>> told;
    Quorin::ChemDoc document;
    const auto imported = Quorin::ImportMolecules(
        document, text, false, [&told](std::size_t done, std::size_t total) { told.emplace_back(done, total); });
    EXPECT_EQ(told, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(imported.molecules.size(), 2u);
}

} // namespace
