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

std::string ReplacedFirst(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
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
        // The block ends at the first line after the header that begins
        // with "M  END"; the header's lines may hold it.
        {"a title holding M  END", Methane("Compound M  END 7") + "\n$$$$\n", {"Compound M  END 7"}, {}},
        {"a comment line holding M  END",
         Methane("commented") + "\n$$$$\n" + ReplacedFirst(Methane("second"), "\n\n", "\nmade with M  END tool\n") + "\n$$$$\n",
         {"commented", "second"}, {}},
        {"a line holding M  END after the header does not end the block",
         ReplacedFirst(Methane("late"), "\nM  END", "\nA    1\nsee M  END\nM  END"), {"late"}, {}},
        {"carriage returns doubled before line feeds", Methane("crcr", "\r\r\n") + "\r\r\n$$$$\r\r\n", {"crcr"}, {}},
        {"a carriage return alone stays in its line", Methane("alone\rtitle") + "\n$$$$\n", {"alone\rtitle"}, {}},
        {"doubled carriage returns count one line each",
         Methane("good", "\r\r\n") + "\r\r\n$$$$\r\r\n" + WithLineEnds(TwoAtomsGivenOne, "\r\r\n"), {"good"},
         {"record 2 (line 13): "}},
        // The reader also names a line "at line 4" and "around line 7".
        {"a reason at a line is reported at that file line",
         Methane("good") + "\n$$$$\n" + ReplacedFirst(Methane("bad version"), "999 V2000", "999 X2000") + "\n$$$$\n",
         {"good"}, {"record 2 (line 11): CTAB version string invalid at line 4"}},
        {"a blank line's reason is reported at its file line",
         Methane("good") + "\n$$$$\n" + ReplacedFirst(Methane("blank"), "\nM  END", "\n\nM  END") + "\n$$$$\n",
         {"good"}, {"record 2 (line 13): Problems encountered parsing Mol data, unexpected blank line found at line 6"}},
        {"a reason around a line is reported at that file line",
         Methane("good") + "\n$$$$\nno end\n     RDKit          3D\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\n"
                           "M  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\n"
                           "M  V30 END ATOM\nM  V30 END CTAB\nM  CHG  1   1   0\nM  END\n$$$$\n",
         {"good"}, {"record 2 (line 18): Problems encountered parsing Mol data, M  END missing around line 11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quorin::ChemDoc document;
        const auto imported = Quorin::ImportMolecules(document, c.text);
        std::vector<std::string> labels;
        for (const auto* molecule : imported.molecules)
            labels.push_back(molecule->GetLabel());
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(imported.failures.size(), c.failurePrefixes.size());
        if (imported.failures.size() != c.failurePrefixes.size())
            continue;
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
