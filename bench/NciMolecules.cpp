// Makes the NCI molecules once, embedded in 3D with a fixed seed, and caches
// them as an SD file.

#include "NciMolecules.h"

#include <GraphMol/DistGeomHelpers/Embedder.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/SmilesParse/SmilesParse.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace Bench {
namespace {

// Turns a list of SMILES into MOL blocks and serves them from memory for the rest of the process.
// The first request either reads the cache file or embeds the whole list on three threads and
// writes that file. The counted blocks and the SD text are both built from this one set. Cache and
// SD text end their records with the same delimiter, which ReadCache splits on.
constexpr const char* recordEnd = "$$$$\n";

// The MOL block of one SMILES with hydrogens and 3D coordinates, or empty
// when RDKit cannot read or embed it.
std::string Embedded(const std::string& smiles, const std::string& name)
{
    std::unique_ptr<RDKit::RWMol> molecule;
    // This runs on Make's worker threads, where an escaping exception would end the process, so a
    // refusal becomes an empty block.
    try {
        molecule.reset(RDKit::SmilesToMol(smiles));
        if (!molecule)
            return {};
        // Hydrogens must be present before embedding to get coordinates of their own.
        RDKit::MolOps::addHs(*molecule);
        auto parameters = RDKit::DGeomHelpers::ETKDGv3;
        parameters.randomSeed = 42;
        // A negative conformer id means that no 3D geometry was found.
        if (RDKit::DGeomHelpers::EmbedMolecule(*molecule, parameters) < 0)
            return {};
    } catch (...) {
        // RDKit refuses some of the set's molecules, by exception or by invariant.
        return {};
    }
    molecule->setProp(RDKit::common_properties::_Name, "NCI " + name);
    return RDKit::MolToMolBlock(*molecule);
}

std::vector<std::string> Make()
{
    std::vector<std::pair<std::string, std::string>> entries;
    std::ifstream smilesFile(QEL_NCI_SMILES);
    for (std::string smiles, name; smilesFile >> smiles >> name;)
        entries.emplace_back(smiles, name);
    if (entries.empty())
        throw std::runtime_error("no molecules in " QEL_NCI_SMILES " (install rdkit-data)");
    std::cerr << "embedding " << entries.size() << " NCI molecules once, into " QEL_NCI_CACHE "\n";
    // One slot per entry lets the threads write without a lock and keeps the input order,
    // whichever finishes first.
    std::vector<std::string> blocks(entries.size());
    constexpr unsigned workers = 3;
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker)
        threads.emplace_back([&, worker] {
            // Worker 1 takes entries 1, 4, 7 and so on, so no two workers share an index.
            for (std::size_t i = worker; i < entries.size(); i += workers)
                blocks[i] = Embedded(entries[i].first, entries[i].second);
        });
    for (auto& thread : threads)
        thread.join();
    std::vector<std::string> made;
    std::ofstream cache(QEL_NCI_CACHE);
    for (auto& block : blocks)
        if (!block.empty()) {
            cache << block << recordEnd;
            made.push_back(std::move(block));
        }
    return made;
}

std::vector<std::string> ReadCache()
{
    std::ifstream cache(QEL_NCI_CACHE);
    std::vector<std::string> blocks;
    std::string line, block;
    while (std::getline(cache, line)) {
        if (line == "$$$$") {
            blocks.push_back(std::move(block));
            // A moved-from string has unspecified content, so it is cleared before the next
            // record.
            block.clear();
        } else {
            block += line;
            block += '\n';
        }
    }
    return blocks;
}

} // namespace

const std::vector<std::string>& NciMolBlocks()
{
    // The file's existence alone decides, so a changed SMILES list takes effect only after the
    // cache is deleted.
    static const std::vector<std::string> blocks = std::filesystem::exists(QEL_NCI_CACHE) ? ReadCache() : Make();
    return blocks;
}

std::vector<std::string> NciMolBlocks(std::size_t count)
{
    const auto& all = NciMolBlocks();
    std::vector<std::string> blocks;
    blocks.reserve(count);
    // With 3 molecules and a count of 5, the indices are 0, 1, 2, 0, 1.
    for (std::size_t i = 0; i < count; ++i)
        blocks.push_back(all[i % all.size()]);
    return blocks;
}

std::string NciSdText(std::size_t count)
{
    std::string text;
    for (const auto& block : NciMolBlocks(count))
        text.append(block).append(recordEnd);
    return text;
}

} // namespace Bench
