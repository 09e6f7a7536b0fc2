// How the model's costs grow with the document: requests over every molecule,
// and the calculated properties of each. Run on demand:
//   cmake -S . -B build-bench -DQEL_BENCHMARKS=ON && cmake --build build-bench --target ModelBench
//   build-bench/bin/ModelBench

#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>
#include <QelModel/QelDataObject.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>

namespace {

// Times two calls on the model of a document filled from repeated copies of one sample SD text.
// SampleText builds the text, and Document imports it and keeps an object id for each imported
// molecule. Each benchmark creates its Document before the timed loop, so reading and importing
// stay out of the measured time. Complexity is fitted against the number of ids, not the number of
// copies.
std::string SampleText(int copies)
{
    std::ifstream file(QEL_SAMPLE_SDF);
    std::ostringstream one;
    one << file.rdbuf();
    std::string text;
    for (int i = 0; i < copies; ++i)
        text += one.str();
    return text;
}

struct Document {
    explicit Document(int copies)
        : document(boost::make_shared<Quorin::ChemDoc>()),
          dataObject(QelModel::QelDataObject::Create(Common::URI(), document, 0))
    {
        for (auto* molecule : Quorin::ImportMolecules(*document, SampleText(copies)).molecules)
            ids.push_back(document->GetObjectId(*molecule));
    }
    // Declared before dataObject because members are initialised in declaration order and
    // dataObject is created from document.
    boost::shared_ptr<Quorin::ChemDoc> document;
    boost::shared_ptr<QelModel::QelDataObject> dataObject;
    std::vector<AbstractModel::ObjectId> ids;
};

void SelectEveryMolecule(benchmark::State& state)
{
    Document document(int(state.range(0)));
    auto& model = *document.document->GetAbstractModel();
    for (auto _ : state)
        model.SelectObjects(document.ids, false);
    state.SetComplexityN(std::int64_t(document.ids.size()));
}
BENCHMARK(SelectEveryMolecule)->RangeMultiplier(4)->Range(4, 256)->Complexity();

void CalculateEveryMoleculesProperties(benchmark::State& state)
{
    Document document(int(state.range(0)));
    auto& model = *document.document->GetAbstractModel();
    // Kept outside the loop, so each call receives the same vector.
    std::vector<std::pair<std::wstring, boost::shared_ptr<boost::any>>> properties;
    for (auto _ : state)
        for (const auto& id : document.ids)
            model.CalculateAllProperties(id, properties);
    state.SetComplexityN(std::int64_t(document.ids.size()));
}
// Runs with 4, 16 and 64 copies of the sample.
BENCHMARK(CalculateEveryMoleculesProperties)->RangeMultiplier(4)->Range(4, 64)->Complexity();

} // namespace
