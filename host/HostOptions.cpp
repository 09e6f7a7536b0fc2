// The stand-in host's command line and its help.

#include "HostOptions.h"

#include <Common/StringLoader.h>
#include <Common/Strings.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace QelHost {
namespace {

// Splits NAME=VALUE at the first '='; false for text without one or with an
// empty name.
bool SplitAssignment(const std::string& text, std::wstring& name, std::wstring& value)
{
    // Only the first '=' separates, so "A=B=C" gives the name "A" and the value "B=C".
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = Common::ToWString(text.substr(0, equals));
    // "NAME=" is accepted: substr at the end of the text is valid and gives an empty value.
    value = Common::ToWString(text.substr(equals + 1));
    return true;
}

// Whether a --set name names what an earlier one did: the same text, or the
// same special name, which the command takes once whatever its case.
bool NamesTheSame(const std::wstring& earlier, const std::wstring& name)
{
    const auto role = RoleOf(name);
    return earlier == name || (role != Role::Ordinary && RoleOf(earlier) == role);
}

} // namespace

Role RoleOf(const std::wstring& name)
{
    constexpr std::pair<std::uint32_t, Role> specials[] = {{0x110000A, Role::Label},
                                                           {0x1100003, Role::Visibility},
                                                           {0x1100018, Role::Colour},
                                                           {0x1100019, Role::VisibilityLock}};
    for (const auto& [id, role] : specials)
        if (Common::CompareStrings(id, name, false) == 0)
            return role;
    return Role::Ordinary;
}

const char* const Usage = "usage: qelhost [--read] [--set NAME=VALUE]... [--typed NAME=VALUE] [--] FILE.sdf\n";

const char* const Help =
    "Reads the molecules of a MOL or SD file and prints them as the module's model presents them:\n"
    "each molecule's figures, the tables, an added data table, then the calculation of every\n"
    "molecule's figures with half of the molecules stored.\n"
    "\n"
    "  --set NAME=VALUE    afterwards sets NAME to VALUE on every molecule (repeatable, each NAME once).\n"
    "                      Special names:\n"
    "                        Name               the label\n"
    "                        Visible            \"true\" or \"false\" (or 1, 0); a stored molecule set\n"
    "                                           visible is loaded first; a stored one cannot be hidden\n"
    "                        Color              \"R G B A\", four numbers from 0 to 255: \"255 0 0 255\"\n"
    "                        Visibility Locked  \"true\" or \"false\" (or 1, 0)\n"
    "  --typed NAME=VALUE  afterwards sets NAME to VALUE on all molecules in one batch\n"
    "  --read              stops once the molecules are printed (the read road alone)\n"
    "  -h, --help          prints this help\n"
    "  --                  ends the options: the argument after it is the file, even one named \"-h\"\n"
    "\n"
    "Any other NAME, and the --typed value, is typed by its VALUE: an int when the whole text reads\n"
    "as one (\"7\"), else a double when the whole text reads as one in the user's locale (\"4.5\"),\n"
    "else the text itself (\"4.5 \" with a blank included).\n"
    "\n"
    "The calculation needs the chemistry toolkit: OrvaneRoot names the install root whose bin\n"
    "holds zuchemapi.dll. An interrupt (Ctrl-C) cancels the calculation.\n"
    "\n"
    "Exit statuses:\n"
    "  0    everything was read and set\n"
    "  1    a record could not be read, a --set value failed on a molecule, or --typed did not take\n"
    "  2    the file cannot be read or holds no readable molecule, or an option is unknown or malformed\n"
    "  3    the calculation found no chemistry toolkit\n"
    "  130  the calculation was cancelled by an interrupt\n";

bool ParseOptions(int argc, char** argv, Options& options, std::string& error)
{
    // One pass; the first fault is kept, as a request for help met later
    // still wins. After "--" every argument is a file.
    const auto fail = [&error](const std::string& reason) {
        if (error.empty())
            error = reason;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || argument == "-" || argument[0] != '-') {
            if (!options.inputPath.empty())
                fail("more than one file given");
            options.inputPath = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--read") {
            options.readOnly = true;
        } else if (argument == "--set" || argument == "--typed") {
            std::wstring name, value;
            if (i + 1 == argc || !SplitAssignment(argv[i + 1], name, value)) {
                fail(argument + " needs NAME=VALUE");
                continue;
            }
            ++i;
            if (argument == "--set") {
                // The report reads each name's value back, so a name has one.
                const auto named = [&name](const std::wstring& earlier) { return NamesTheSame(earlier, name); };
                if (std::any_of(options.setNames.begin(), options.setNames.end(), named))
                    fail("--set " + Common::ToSString(name) + " is given more than once");
                options.setNames.push_back(name);
                options.setValues.push_back(value);
            } else if (options.typed) {
                fail("--typed is given more than once");
            } else {
                options.typed = true;
                options.typedName = name;
                options.typedValue = value;
            }
        } else {
            fail("unknown option " + argument);
        }
    }
    if (options.help) {
        error.clear();
        return true;
    }
    if (options.inputPath.empty())
        fail("no file given");
    return error.empty();
}

} // namespace QelHost
