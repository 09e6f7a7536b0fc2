#pragma once
// The stand-in host's command line: the file, the --set and --typed pairs and
// the request for help; with the usage and the help texts.

#include <QelModel/CmdSetOfflineObjectProperties.h>

#include <string>

namespace QelHost {

using Texts = QelModel::CmdSetOfflineObjectProperties::Texts;

// What the command line asks for.
struct Options {
    std::string inputPath;
    // The NAME=VALUE pairs of --set, in order.
    Texts setNames, setValues;
    // The one NAME=VALUE pair of --typed, when given.
    std::wstring typedName, typedValue;
    bool typed = false;
    // Stop after the molecules are printed.
    bool readOnly = false;
    bool help = false;
};

// The names that the offline-property command handles specially, known as it
// knows them: without regard to case.
enum class Role { Label, Visibility, Colour, VisibilityLock, Ordinary };

Role RoleOf(const std::wstring& name);

// The usage line, and what --help adds to it.
extern const char* const Usage;
extern const char* const Help;

// Reads the command line; false, with the reason in error, when it is not
// one that the host understands. A request for help wins over the rest.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

} // namespace QelHost
