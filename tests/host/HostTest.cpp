// The stand-in host end to end: it runs as a user runs it, on fixtures, and
// what it prints on each stream and its exit status are checked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string Sample = QEL_SAMPLE;
const std::string Fixtures = QEL_HOST_FIXTURES "/";

std::string ReadText(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of the test's own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = testing::TempDir() + "qelhost-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct Outcome {
    int status = -1; // the exit status, or -1 when a signal ended the host
    int signal = 0;  // the signal that ended it
    std::string out, err;
};

// Runs the host with the arguments and the environment settings on top of the
// test's own (OrvaneRoot the build's toolkit root unless a setting says
// otherwise), an interrupt acting as it does by default.
Outcome RunHost(const std::vector<std::string>& arguments, std::map<std::string, std::string> settings = {})
{
    settings.emplace("OrvaneRoot", QEL_TOOLKIT_ROOT);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!settings.count(text.substr(0, text.find('='))))
            environment.push_back(text);
    }
    for (const auto& [name, value] : settings)
        environment.push_back(name + "=" + value);

    std::vector<char*> argv{const_cast<char*>(QELHOST)}, envp;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const ScratchFolder streams;
    const std::string outPath = streams / "out", errPath = streams / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failure = posix_spawn(&pid, QELHOST, &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    Outcome outcome;
    int status = 0;
    if (failure != 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "the host did not run: " << QELHOST;
        return outcome;
    }
    if (WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    outcome.out = ReadText(outPath);
    outcome.err = ReadText(errPath);
    return outcome;
}

// A run and what it answers: its exit status, and extended regular
// expressions (in which "." also matches a line break) that each stream holds;
// an empty one for an error stream that must stay empty.
struct HostCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
    std::map<std::string, std::string> settings = {};
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class HostRuns : public testing::TestWithParam<HostCase> {};

TEST_P(HostRuns, AnswerOnEachStream)
{
    const auto& c = GetParam();
    const auto outcome = RunHost(c.arguments, c.settings);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_THAT(outcome.out, ContainsRegex(c.out));
    if (c.err.empty())
        EXPECT_THAT(outcome.err, IsEmpty());
    else
        EXPECT_THAT(outcome.err, ContainsRegex(c.err));
}

const HostCase Cases[] = {
    {"PrintsTheSampleMolecules", {Sample}, 0,
     "\"Caffeine\".*Number of Atoms +24\n.*Molecule 0x[0-9a-f]+ \"Paracetamol\".*Molecular Formula +C8H9NO2.*"
     "Number of Atoms +20\n",
     ""},
    {"ReportsAMalformedRecordAndShowsTheOthers", {Fixtures + "one-malformed.sdf"}, 1, "\"Caffeine\".*\"Paracetamol\"",
     "^[^\n]*/one-malformed.sdf: record 2 \\(line 39\\): [^\n]+\n$"},
    {"RefusesAFileWithoutMolecules", {Fixtures + "garbage.sdf"}, 2, "^$", "holds no molecule"},
    {"ShowsAMoleculeWithoutPartialCharges", {Fixtures + "selenide-then-ethanol.sdf"}, 0,
     "\"Dimethyl selenide\".*Net Partial Charge +nan.*Molecular Formula +C2H6Se.*\"Ethanol\".*Molecular Formula "
     "+C2H6O",
     ""},
    {"ListsTheTablesAndExportsTheAddedDataTable", {Sample}, 0,
     "Tables:\n +[0-9]+ Molecule.*Tables:\n +[0-9]+ Molecule.*Data table #1\nData table #1 as comma-separated "
     "text:\nName,Weight\r?\nCaffeine,194.194.*Paracetamol,151.165\r?\nData table #1 as the tabular view serves it: "
     "table 0:1, 2 columns, 5 rows\n  Columns: 1 \"Name\" 2 \"Weight\"\n  Row 1: \"Caffeine\" 194.194\n.*  Row 5: "
     "\"Paracetamol\" 151.165\nBasic Molecule Properties Calculation: 5 objects\n",
     ""},
    {"PrintsTheMoleculeTable", {Sample}, 0,
     "Table Molecule\n  columns: Structure [|] Index [|] Name [|] Visible .*Net Formal Charge\n  row 0: "
     "Cn1c\\(=O\\)c2c\\(ncn2C\\)n\\(C\\)c1=O [|] 1 [|] Caffeine [|] true .*row 4: CC\\(=O\\)Nc1ccc\\(O\\)cc1 [|] 5 [|] "
     "Paracetamol",
     ""},
    {"PrintsTheAtomTable", {Sample}, 0,
     "Object table Atom: [0-9]+ rows\n  Name [|] Parent [|] Visible [|] Element [|] Position:X [|] Position:Y [|] "
     "Position:Z\n  C1 [|] Caffeine [|] true [|] C [|] ",
     ""},
    // The calculation's title is followed by its counts, with no line of its end.
    {"CalculatesLoadedAndStoredMolecules", {Sample}, 0,
     "Calculation: 5 objects\nCalculated 5 molecules, skipped 0\n.*stored 0x[0-9a-f]+\n  Molecular Weight +180.16\n"
     ".*Molecular Formula +C9H8O4.*loaded 0x",
     ""},
    // Each molecule is named with what took of each name: the stored Aspirin
    // set visible is loaded.
    {"SetsPropertiesOnEveryMolecule", {"--set", "Visible=true", "--set", "Note=4.5", Sample}, 0,
     "Set properties: true\n  0x[0-9a-f]+ loaded label \"Caffeine\" visible true locked false colour [0-9 ]+\n"
     "    Visible: set\n    Note = 4.5: set\n  0x[0-9a-f]+ loaded label \"Aspirin\" visible true locked false colour "
     "[0-9 ]+\n    Visible: set\n    Note = 4.5: set\n",
     ""},
    // The read road alone: the molecules printed, and nothing after the last one.
    {"StopsAfterTheMoleculesWhenOnlyReading", {"--read", Sample}, 0,
     "^Model [0-9]+: 5 molecules.*\"Paracetamol\".*Number of Atoms +20\n$", ""},
    {"SetsATypedPropertyOnEveryMolecule", {"--typed", "Score=7", Sample}, 0,
     "Set typed property: true\nMolecule page layout: \"Score\"\n  0x[0-9a-f]+ loaded label \"Caffeine\"[^\n]*\n"
     "    Score = 7: set\n  0x[0-9a-f]+ stored label \"Aspirin\"[^\n]*\n    Score = 7: set\n",
     ""},
    {"RefusesAMalformedOption", {"--set", "NoValue", Sample}, 2, "^$", "--set needs NAME=VALUE.*usage:"},
    {"RefusesANameSetTwice", {"--set", "Note=1", "--set", "Note=2", Sample}, 2, "^$",
     "^qelhost: --set Note is given more than once\nusage: "},
    // The command takes a special name once whatever its case.
    {"RefusesASpecialNameSetTwiceInAnotherCase", {"--set", "Visible=true", "--set", "visible=false", Sample}, 2,
     "^$", "^qelhost: --set visible is given more than once\nusage: "},
    {"NamesAnUnknownOption", {"-x", Sample}, 2, "^$", "^qelhost: unknown option -x\nusage: qelhost "},
    // After "--" every argument is a file, one that reads as help too.
    {"TakesEveryArgumentAfterTheEndOfOptionsAsAFile", {"--", "-h"}, 2, "^$", "^qelhost: cannot read -h: "},
    {"ExplainsACalculationWithoutTheToolkit", {Sample}, 3, "Calculation: 5 objects\n",
     "needs the chemistry toolkit: .+\n.*point OrvaneRoot at the toolkit's install root, the folder whose bin holds "
     "zuchemapi.dll",
     {{"OrvaneRoot", ""}}},
    {"PrintsItsHelp", {"--help"}, 0,
     "^usage: qelhost .*--set NAME=VALUE.*Name.*Visible.*Color +\"R G B A\", four numbers from 0 to 255.*"
     "Visibility Locked.*--typed NAME=VALUE.*-h, --help.*an int when.*else a double.*else the text itself.*"
     "OrvaneRoot.*Exit statuses:\n  0 .*\n  1 .*\n  2 .*\n  3 .*\n  130 .*cancelled",
     ""},
    {"PrintsItsHelpBeforeAnythingElse", {"--set", "NoValue", "-h", Fixtures + "no-such-file.sdf"}, 0,
     "^usage: qelhost .*Exit statuses:", ""},
    // Each value is the same on every molecule; a stored molecule set
    // visible is loaded first, a stored one cannot be hidden.
    {"ReportsAColourThatCannotBeRead", {"--set", "Color=red", "--set", "Note=4.5", Sample}, 1,
     "loaded label \"Caffeine\"[^\n]*\n    Color: failed\n    Note = 4.5: set\n.*stored label \"Aspirin\"[^\n]*\n"
     "    Color: failed\n    Note = 4.5: set\n",
     "^qelhost: --set Color=red failed on 5 of 5 molecules: a colour is \"R G B A\", four numbers from 0 to "
     "255[^\n]*\n$"},
    {"ReportsAStoredMoleculeThatCannotBeHidden", {"--set", "Visible=false", Sample}, 1,
     "loaded label \"Caffeine\" visible false[^\n]*\n    Visible: set\n  0x[0-9a-f]+ stored label \"Aspirin\"[^\n]*\n"
     "    Visible: failed\n",
     "^qelhost: --set Visible=false failed on 2 of 5 molecules: a stored molecule cannot be hidden\n$"},
    {"ReportsEachFailedName", {"--set", "Visible=maybe", "--set", "Visibility Locked=perhaps", Sample}, 1,
     "Set properties: false",
     "^qelhost: --set Visible=maybe failed on 5 of 5 molecules: a visibility is \"true\" or \"false\"\n"
     "qelhost: --set Visibility Locked=perhaps failed on 5 of 5 molecules: a visibility lock is \"true\" or "
     "\"false\"\n$"},
};

INSTANTIATE_TEST_SUITE_P(Host, HostRuns, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

// A file that cannot be read is named with the system's reason.
TEST(Host, SaysWhyAFileCannotBeRead)
{
    const ScratchFolder folder;
    const std::string locked = folder / "locked.sdf";
    WriteText(locked, ReadText(Sample));
    chmod(locked.c_str(), 0);
    struct Unreadable {
        std::string path, reason;
    };
    std::vector<Unreadable> files = {{folder / "missing.sdf", "No such file or directory"},
                                     {folder / ".", "Is a directory"}};
    // Root reads every file whatever its permissions say.
    if (geteuid() != 0)
        files.push_back({locked, "Permission denied"});
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        const auto outcome = RunHost({file.path});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.out, IsEmpty());
        EXPECT_EQ(outcome.err, "qelhost: cannot read " + file.path + ": " + file.reason + "\n");
    }
}

// Windows line ends are read as plain ones: the same molecules, names and
// tables as from the file with plain line ends.
TEST(Host, ReadsWindowsLineEndsAsPlainOnes)
{
    const ScratchFolder folder;
    const std::string windows = folder / "windows.sdf";
    std::string text;
    for (char c : ReadText(Sample))
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteText(windows, text);
    const auto plain = RunHost({Sample});
    const auto outcome = RunHost({windows});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr(" \"Caffeine\"\n"));
    EXPECT_EQ(outcome.out, plain.out);
}

// The eight calculated figures as a chemist reads them, in the listing, the
// Molecule table and the stored figures; other numbers as they are.
TEST(Host, PrintsTheFiguresAsAChemistReadsThem)
{
    const auto outcome = RunHost({Sample});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string figures = "  Molecular Weight +194\\.19\n.*"
                                "  Exact Mol\\. Weight +194\\.0804\n.*"
                                "  Molecular Volume +[0-9]+\\.[0-9]{2}\n.*"
                                "  Net Formal Charge +0\n.*"
                                "  Net Partial Charge +-?[0-9]+\\.[0-9]{4}\n.*"
                                "  Number of Atoms +24\n";
    for (const auto* pattern : {"Molecule 0x[0-9a-f]+ \"Caffeine\"\n", "\nloaded 0x[0-9a-f]+\n"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THAT(outcome.out, ContainsRegex(pattern + figures));
    }
    EXPECT_THAT(outcome.out, ContainsRegex("row 0: [^\n]*[|] 194\\.19 [|] 194\\.0804 [|]"));
    EXPECT_THAT(outcome.out, Not(ContainsRegex("-0\\.0+[^0-9]")));
    EXPECT_THAT(outcome.out, Not(ContainsRegex("[0-9]e[-+]?[0-9]")));
    EXPECT_THAT(outcome.out, HasSubstr("Caffeine,194.194"));
}

} // namespace

namespace {

// An interrupt at the monitor's K-th poll (the host's test switch) cancels
// the calculation: it says how far it came, on both streams, and skips what
// follows.
TEST(Host, StopsAtAnInterruptDuringTheCalculation)
{
    struct Cancel {
        const char* poll;
        const char* done;
    };
    for (const auto& c : {Cancel{"poll:1", "0"}, Cancel{"poll:4", "3"}, Cancel{"poll:6", "4"}}) {
        SCOPED_TRACE(c.poll);
        const auto outcome = RunHost({"--set", "Note=1", "--typed", "Score=7", Sample}, {{"QELHOST_INTERRUPT", c.poll}});
        EXPECT_EQ(outcome.status, 130);
        EXPECT_EQ(outcome.err, std::string("Calculation cancelled after ") + c.done + " of 5\n");
        EXPECT_THAT(outcome.out, EndsWith(std::string("\nBasic Molecule Properties Calculation: 5 objects\n"
                                                      "Calculation cancelled after ")
                                          + c.done + " of 5\n"));
        EXPECT_THAT(outcome.out, Not(ContainsRegex("Calculated|stored 0x|Set properties|Set typed property")));
    }
}

// After the calculation an interrupt acts as it did before the host ran: by
// default it ends the host.
TEST(Host, LeavesInterruptsAsTheyWereAfterTheCalculation)
{
    const auto outcome = RunHost({Sample}, {{"QELHOST_INTERRUPT", "after"}});
    EXPECT_EQ(outcome.signal, SIGINT) << "exit status " << outcome.status << ", error stream " << outcome.err;
}

// Progress goes to the error stream, the title and the counts stay with the
// figures. Each phase of more than 1,000 items reports every 1,000 and at its
// end; half of the molecules are stored.
TEST(Host, ReportsProgressOnTheErrorStream)
{
    // 2,003 molecules end each phase on a count that is no multiple of 1,000
    // and store 1,001; 2,000 end on one, printed once, and store exactly
    // 1,000, which is quiet.
    const struct {
        int molecules;
        const char* err;
    } cases[] = {
        {2003, "  reading: 1000 of 2003\n  reading: 2000 of 2003\n  reading: 2003 of 2003\n"
               "  Molecule table: 1000 of 2003\n  Molecule table: 2000 of 2003\n"
               "  Molecule table: 2003 of 2003\n"
               "  data table: 1000 of 2003\n  data table: 2000 of 2003\n  data table: 2003 of 2003\n"
               "  storing: 1000 of 1001\n  storing: 1001 of 1001\n"
               "  calculation: 1000 of 2003\n  calculation: 2000 of 2003\n  calculation: 2003 of 2003\n"},
        {2000, "  reading: 1000 of 2000\n  reading: 2000 of 2000\n"
               "  Molecule table: 1000 of 2000\n  Molecule table: 2000 of 2000\n"
               "  data table: 1000 of 2000\n  data table: 2000 of 2000\n"
               "  calculation: 1000 of 2000\n  calculation: 2000 of 2000\n"},
    };
    const ScratchFolder folder;
    for (const auto& given : cases) {
        SCOPED_TRACE(given.molecules);
        const std::string many = folder / "many.sdf";
        std::string text;
        for (int i = 0; i < given.molecules; ++i)
            text += "methane\n     RDKit          3D\n\n"
                    "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                    "M  END\n$$$$\n";
        WriteText(many, text);
        const auto outcome = RunHost({many});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, given.err);
        const auto count = std::to_string(given.molecules);
        EXPECT_THAT(outcome.out, ContainsRegex("\nBasic Molecule Properties Calculation: " + count + " objects\n"
                                               "Calculated " + count + " molecules"));
    }
}

} // namespace
