// The cost of a selection per molecule, as the document grows: every molecule
// of a document of small molecules selected at once. Run on demand (see the
// README); the instructions per molecule are best counted with callgrind.

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <QelModel/QelDataObject.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

namespace {

// Methane with its hydrogens: the selection does not look at the chemistry.
constexpr const char* methane = R"(methane
     RDKit          3D

  5  4  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.6291    0.6291    0.6291 H   0  0  0  0  0  0  0  0  0  0  0  0
   -0.6291   -0.6291    0.6291 H   0  0  0  0  0  0  0  0  0  0  0  0
   -0.6291    0.6291   -0.6291 H   0  0  0  0  0  0  0  0  0  0  0  0
    0.6291   -0.6291   -0.6291 H   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  1  3  1  0
  1  4  1  0
  1  5  1  0
M  END
$$$$
)";

void SelectEveryMolecule(benchmark::State& state)
{
    std::string text;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += methane;
    auto document = boost::make_shared<Quorin::ChemDoc>();
    auto dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    std::vector<AbstractModel::ObjectId> ids;
    for (const auto* molecule : Quorin::ImportMolecules(*document, text).molecules)
        ids.push_back(document->GetObjectId(*molecule));
    auto& model = *document->GetAbstractModel();
    for (auto _ : state)
        model.SelectObjects(ids, false);
    state.SetItemsProcessed(state.iterations() * std::int64_t(ids.size()));
    state.SetComplexityN(std::int64_t(ids.size()));
}
BENCHMARK(SelectEveryMolecule)->Arg(1250)->Arg(5000)->Arg(20000)->Arg(80000)->Complexity(benchmark::oN);

} // namespace
