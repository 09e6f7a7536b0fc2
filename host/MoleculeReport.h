#pragma once
// What the stand-in host shows of a MOL or SD file: each molecule as the
// module's model presents it and each record that could not be read, then the
// model's tables with a data table of the molecules added through the module.

#include <iosfwd>
#include <string>

namespace QelHost {

// Reads the text's records into a new document, opens it as the host does and
// prints what the model answers to out, and every unreadable record to err,
// both named after path. Answers the host's exit status: 0 when every record
// was shown, 1 when some could not be read, 2 when none could or the data
// table could not be added.
int ShowMolecules(const std::string& path, const std::string& text, std::ostream& out, std::ostream& err);

} // namespace QelHost
