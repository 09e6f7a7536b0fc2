// How the property commands' costs grow with the number of objects: the
// offline-property command over N stored molecules with four names, one a
// visibility that loads them all, and the typed command over N molecules.
// Run on demand:
//   cmake -S . -B build-bench -DQEL_BENCHMARKS=ON && cmake --build build-bench --target PropertyCommandsBench
//   build-bench/bin/PropertyCommandsBench

#include <QelModel/CmdSetOfflineObjectProperties.h>
#include <QelModel/CmdSetTypedProperty.h>
#include <QelModel/QelDataObject.h>

#include <Quorin/ChemDoc.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/Molecule.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The first record of the sample, as MOL text.
std::string FirstSampleRecord()
{
    std::ifstream file(QEL_SAMPLE_SDF);
    std::ostringstream text;
    text << file.rdbuf();
    const auto end = text.str().find("M  END");
    if (end == std::string::npos)
        throw std::runtime_error("the sample holds no MOL record");
    return text.str().substr(0, end) + "M  END\n";
}

// A document whose molecules are all held in storage as "mol" text.
struct StoredDocument {
    explicit StoredDocument(std::size_t count)
        : document(boost::make_shared<Quorin::ChemDoc>()),
          dataObject(QelModel::QelDataObject::Create(Common::URI(), document, 0))
    {
        static const std::string molText = FirstSampleRecord();
        const auto bytes = boost::make_shared<Common::DataBuffer>(molText.size(), molText.data(), molText.size());
        for (std::size_t i = 0; i < count; ++i)
            ids.push_back(Quorin::StoreMolecule(*document, "stored " + std::to_string(i), "mol", bytes));
    }
    boost::shared_ptr<Quorin::ChemDoc> document;
    boost::shared_ptr<QelModel::QelDataObject> dataObject;
    std::vector<AbstractModel::ObjectId> ids;
};

void SetOfflineProperties(benchmark::State& state)
{
    const auto count = std::size_t(state.range(0));
    const QelModel::CmdSetOfflineObjectProperties::Texts names = {L"Visible", L"Name", L"Note", L"Color"};
    QelModel::CmdSetOfflineObjectProperties::Texts values;
    for (std::size_t i = 0; i < count; ++i)
        values.insert(values.end(), {L"true", L"molecule " + std::to_wstring(i), L"4.5", L"255 0 0 255"});
    for (auto _ : state) {
        // Every run starts from stored molecules, since the command loads them.
        state.PauseTiming();
        auto document = std::make_unique<StoredDocument>(count);
        QelModel::CmdSetOfflineObjectProperties command(document->ids, names, values);
        state.ResumeTiming();
        if (!command.Do(document->document.get()))
            state.SkipWithError("the command failed");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(std::int64_t(count));
    state.counters["per object"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SetOfflineProperties)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

void SetTypedProperty(benchmark::State& state)
{
    const auto count = std::size_t(state.range(0));
    StoredDocument document(count);
    QelModel::CmdSetTypedProperty command(Quorin::Molecule::GetStaticClassType(),
                                          Quorin_Commands::OfflineablesHelper::All, L"Score", boost::any(7));
    for (auto _ : state)
        if (!command.Do(document.document.get()))
            state.SkipWithError("the command failed");
    state.SetComplexityN(std::int64_t(count));
    state.counters["per object"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SetTypedProperty)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
