#pragma once
// Documents and their models, as the molecular library makes them.

#include <AbstractModel/IAbstractModel.h>
#include <QelModel/DataBuffer.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace QelTesting {

inline boost::shared_ptr<Quorin::ChemDoc> MakeDocument()
{
    return boost::make_shared<Quorin::ChemDoc>();
}

inline AbstractModel::IAbstractModelPrivate& ModelOf(const Quorin::ChemDoc& document)
{
    return *document.GetAbstractModel();
}

// A molecule fixture's MOL text.
inline std::string FixtureText(const std::string& name)
{
    std::ifstream file(std::string(QEL_FIXTURES_DIR) + "/" + name);
    if (!file)
        throw std::runtime_error("missing fixture " + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A new buffer holding the bytes.
inline boost::shared_ptr<Common::DataBuffer> BufferOf(const std::string& bytes)
{
    return boost::make_shared<Common::DataBuffer>(bytes.size(), bytes.data(), bytes.size());
}

// Loads a molecule fixture into the document.
inline Quorin::Molecule& LoadMolecule(Quorin::ChemDoc& document, const std::string& name)
{
    auto imported = Quorin::ImportMolecules(document, FixtureText(name));
    if (imported.molecules.size() != 1)
        throw std::runtime_error("fixture " + name + " did not read as one molecule");
    return *imported.molecules.front();
}

} // namespace QelTesting
