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

struct MethaneDocument {
    explicit MethaneDocument(std::int64_t count)
    {
        std::string text;
        for (std::int64_t i = 0; i < count; ++i)
            text += methane;
        for (const auto* molecule : Quorin::ImportMolecules(*document, text).molecules)
            ids.push_back(document->GetObjectId(*molecule));
    }
    boost::shared_ptr<Quorin::ChemDoc> document = boost::make_shared<Quorin::ChemDoc>();
    boost::shared_ptr<QelModel::QelDataObject> dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    std::vector<AbstractModel::ObjectId> ids;
};

void CountMolecules(benchmark::State& state, std::size_t molecules)
{
    state.SetItemsProcessed(state.iterations() * std::int64_t(molecules));
    state.SetComplexityN(std::int64_t(molecules));
}

// Nobody holds the objects, so that each selection makes their proxies anew.
void SelectEveryMolecule(benchmark::State& state)
{
    MethaneDocument document(state.range(0));
    auto& model = *document.document->GetAbstractModel();
    for (auto _ : state)
        model.SelectObjects(document.ids, false);
    CountMolecules(state, document.ids.size());
}
BENCHMARK(SelectEveryMolecule)->Arg(1250)->Arg(5000)->Arg(20000)->Arg(80000)->Complexity(benchmark::oN);

// The objects are held, as a host holds those it shows.
void SelectEveryHeldMolecule(benchmark::State& state)
{
    MethaneDocument document(state.range(0));
    auto& model = *document.document->GetAbstractModel();
    std::vector<boost::shared_ptr<AbstractModel::IObject>> held;
    for (const auto& id : document.ids)
        held.push_back(model.GetObjectFromId(id));
    for (auto _ : state)
        model.SelectObjects(document.ids, false);
    CountMolecules(state, document.ids.size());
}
BENCHMARK(SelectEveryHeldMolecule)->Arg(1250)->Arg(5000)->Arg(20000)->Arg(80000)->Complexity(benchmark::oN);

} // namespace
