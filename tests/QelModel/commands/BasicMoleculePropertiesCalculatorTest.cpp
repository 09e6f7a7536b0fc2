/*
 * Tests a calculator that measures molecules, gathers the results in an open batch and submits
 * them to the fixture's storage. Items reach the batch directly through AddItems, from stored
 * bytes through Process, or from loaded molecules through ProcessOnlineMolecules. Finish submits
 * what is still open, so the tests call it before they look at processed counts or stored figures.
 * Several later tests feed hand-built archives to the native reader to pin down which forms it
 * accepts.
 */
#include "CalculationFixture.h"
#include "ProgressRecorder.h"

#include <QelModel/BasicMoleculePropertiesCalculator.h>

#include <Quorin/Molecule.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace QelTesting;
using QelModel::BasicMoleculePropertiesCalculator;
using Submissions = std::vector<std::pair<std::size_t, bool>>;

// Lets a test add items without measuring molecules.
class OpenCalculator : public BasicMoleculePropertiesCalculator {
public:
    using BasicMoleculePropertiesCalculator::AddItem;
    using BasicMoleculePropertiesCalculator::BasicMoleculePropertiesCalculator;

    // Keys run from 1 to count and start at 1 again in the next call, so two calls repeat keys.
    // The batch still counts such entries separately.
    void AddItems(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            AddItem(i + 1, boost::make_shared<DataStorage::BasicMoleculeProperties>());
    }
};

// Bytes written through an archive, as a stored form.
template <class Write>
std::string Archived(Write write)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    write(archive);
    const auto bytes = file.Detach();
    return std::string(bytes.begin(), bytes.end());
}

// A class type that names no class of the library.
constexpr WORD UnknownClass = 0x7FFF;

// An object header of the native tree: class, number, label, flags, colour.
void WriteHeader(CArchive& archive, WORD classType)
{
    archive << classType << DWORD(1) << CStringA("x") << BYTE(1) << DWORD(0);
}

// Kept apart from the gtest fixture so that a table-driven test can build a fresh one for each
// case. The base is constructed before the member, so manager is ready when the calculator takes
// it.
struct CalculatorState : CalculationDocument {
    boost::shared_ptr<OpenCalculator> calculator = boost::make_shared<OpenCalculator>(manager);

    Submissions Offered() const
    {
        Submissions offered;
        for (const auto& submission : storage.TestSeamSubmissions())
            offered.emplace_back(submission.entries, submission.accepted);
        return offered;
    }
    bool ProcessStored(const AbstractModel::ObjectId& id)
    {
        const auto& record = Record(id);
        return calculator->Process(record.databaseKey, record.format, record.data);
    }
};

struct Calculator : ::testing::Test, CalculatorState {
};

TEST_F(Calculator, SubmitsFullBatchesAndTheRestAtFinish)
{
    struct Case {
        std::uint32_t batchSize, items;
        int refusals;
        Submissions offered;
        std::uint32_t processed;
    };
    // A refused batch stays open and keeps growing. With size 1000, 2500 items and one refusal,
    // the offer at 1000 fails, none is made at 2000, and Finish offers the whole 2500. Size 0 sets
    // no limit, so the 5 items wait for Finish. With 3 items at size 3, no empty batch follows the
    // full one.
    const Case cases[] = {
        {1000, 2500, 0, {{1000, true}, {1000, true}, {500, true}}, 2500},
        {1000, 2500, 1, {{1000, false}, {2500, true}}, 2500},
        {0, 5, 0, {{5, true}}, 5},
        {3, 3, 0, {{3, true}}, 3},
        // Refused in the batch and again at Finish: dropped, counted nowhere.
        {2, 3, 2, {{2, false}, {3, false}}, 0},
    };
    for (const auto& c : cases) {
        CalculatorState fixture;
        fixture.calculator->SetBatchSize(c.batchSize);
        fixture.storage.TestSeamRefuseSubmissions(c.refusals);
        fixture.calculator->Start();
        fixture.calculator->AddItems(c.items);
        fixture.calculator->Finish();
        EXPECT_EQ(fixture.Offered(), c.offered) << "batch size " << c.batchSize << ", refusals " << c.refusals;
        EXPECT_EQ(fixture.calculator->GetTotalProcessedCount(), c.processed);
        EXPECT_EQ(fixture.calculator->GetTotalSkippedCount(), 0u);
    }
}

TEST_F(Calculator, ReportsProgressToTheMonitor)
{
    struct Case {
        std::uint32_t threshold, items;
        std::vector<std::string> calls;
    };
    const std::string begin = "Begin(Basic Molecule Properties Calculation, 2500)";
    // With threshold 1000, 2500 items give an advance at 1000 and at 2000, and the last 500 get
    // none. Threshold 0 turns the advances off but keeps Begin and End. The last case adds no
    // items and still begins with 2500, because that total comes from ReportExpectedCount.
    const Case cases[] = {
        {1000, 2500, {begin, "Advance(1000, 0)", "Advance(1000, 0)", "End(5)"}},
        {0, 2500, {begin, "End(5)"}},
        {1000, 0, {begin, "End(5)"}},
    };
    for (const auto& c : cases) {
        CalculatorState fixture;
        auto monitor = boost::make_shared<ProgressRecorder>();
        fixture.calculator->SetBatchSize(1000);
        fixture.calculator->SetReportingThreshold(c.threshold);
        fixture.calculator->SetProgressMonitor(monitor);
        EXPECT_TRUE(fixture.calculator->GetMonitorProgress());
        fixture.calculator->ReportExpectedCount(2500);
        fixture.calculator->Start();
        fixture.calculator->AddItems(c.items);
        fixture.calculator->Finish();
        EXPECT_EQ(monitor->calls, c.calls) << "threshold " << c.threshold << ", items " << c.items;
        if (c.items == 0) {
            EXPECT_TRUE(fixture.Offered().empty());
        }
    }
}

TEST_F(Calculator, StartResetsTheCountsAndCopiesShareTheOpenBatch)
{
    calculator->SetBatchSize(10);
    calculator->AddItem(1, nullptr);
    calculator->AddItems(2);
    OpenCalculator copy(*calculator);
    copy.AddItems(1);
    calculator->AddItems(1);
    calculator->Finish();
    // The null item is a skip and adds no entry. The batch holds 2 items from the first call, 1
    // from the copy and 1 added afterwards; the original counts its own 2 + 1 = 3, because the
    // batch is shared but the counts are not.
    ASSERT_EQ(Offered(), (Submissions{{4, true}}));
    EXPECT_EQ(calculator->GetTotalProcessedCount(), 3u) << "the copy's item raised the copy's pending count only";
    EXPECT_EQ(calculator->GetTotalSkippedCount(), 1u);
    calculator->Start();
    EXPECT_EQ(calculator->GetTotalProcessedCount(), 0u);
    EXPECT_EQ(calculator->GetTotalSkippedCount(), 0u);
    EXPECT_FALSE(calculator->GetMonitorProgress());
    EXPECT_TRUE(calculator->GetContinueProcessing());
}

TEST_F(Calculator, MeasuresStoredMoleculesByFormat)
{
    // The legacy form has its own file type, the number 1 where the current form has 2, and its
    // objects go through a CompressionArchive instead of straight into the archive.
    const auto legacy = [] {
        std::string failure;
        const Quorin::Molecule molecule(Quorin::ReadStructure(FixtureText("caffeine.mol"), failure));
        return Archived([&](CArchive& archive) {
            archive << Quorin::ImportObject::GetLegacyObjectFileType() << DWORD(1);
            Quorin::CompressionArchive compression(archive);
            Quorin::Catalog::WriteObjects(compression, molecule);
        });
    }();
    const auto conformation = Archived([](CArchive& archive) {
        archive << Quorin::ImportObject::GetObjectFileType() << DWORD(2);
        WriteHeader(archive, Quorin::Conformation::classType);
        archive << DWORD(0);
    });
    struct Case {
        const char* name;
        std::string format, bytes;
        bool measured;
    };
    // The format name alone picks the reader, and the match is exact. Valid MOL text is refused
    // under qvx, MOL, sdf or an empty name; the content is not used to guess the format.
    const Case cases[] = {
        {"native", "qvx", NativeForm("caffeine.mol"), true},
        {"legacy native", "qvx", legacy, true},
        {"mol", "mol", FixtureText("caffeine.mol"), true},
        {"mol2", "mol2", FixtureText("caffeine.mol2"), true},
        {"pdb", "pdb", FixtureText("caffeine.pdb"), true},
        {"native of another file type", "qvx", Archived([](CArchive& a) { a << CStringA("Other") << DWORD(2); }), false},
        {"native tree without a molecule", "qvx", conformation, false},
        {"MOL text said to be native", "qvx", FixtureText("caffeine.mol"), false},
        {"format in capitals", "MOL", FixtureText("caffeine.mol"), false},
        {"no format", "", FixtureText("caffeine.mol"), false},
        {"unknown format", "sdf", FixtureText("caffeine.mol"), false},
        {"empty native", "qvx", "", false},
        {"empty mol", "mol", "", false},
        {"garbage mol", "mol", "not a molecule", false},
    };
    std::uint32_t measured = 0, skipped = 0;
    for (const auto& c : cases) {
        const auto id = Store(c.format, c.bytes);
        EXPECT_EQ(ProcessStored(id), c.measured) << c.name;
        (c.measured ? measured : skipped)++;
        calculator->Finish();
        EXPECT_EQ(Formula(id), c.measured ? std::optional<std::string>("C8H10N4O2") : std::nullopt) << c.name;
    }
    // Finish leaves the counts alone and Start is not called between the cases, so they add up
    // over the table: 5 measured and 9 skipped.
    EXPECT_EQ(calculator->GetTotalProcessedCount(), measured);
    EXPECT_EQ(calculator->GetTotalSkippedCount(), skipped);
    EXPECT_FALSE(calculator->Process(1, "mol", nullptr)) << "no data: refused before anything is counted";
    EXPECT_EQ(calculator->GetTotalSkippedCount(), skipped);
}

TEST_F(Calculator, LoadedNativeAndMolFormsAgree)
{
    auto& loaded = LoadMolecule(*document, "alanine.mol");
    const auto native = Store("qvx", NativeForm("alanine.mol"));
    const auto mol = Store("mol", FixtureText("alanine.mol"));
    calculator->ProcessOnlineMolecules({&loaded});
    ASSERT_TRUE(ProcessStored(native));
    ASSERT_TRUE(ProcessStored(mol));
    calculator->Finish();
    const auto id = document->GetObjectId(loaded);
    // Two empty optionals compare equal, so the formula comparison alone would also pass if
    // nothing had been measured. The weight check below must find both values, which rules that
    // out.
    for (const auto& stored : {native, mol}) {
        EXPECT_EQ(Formula(stored), Formula(id));
        EXPECT_EQ(Figure<std::string>(stored, 0x110000C), Figure<std::string>(id, 0x110000C));
        EXPECT_EQ(Figure<int>(stored, 0x110000B), Figure<int>(id, 0x110000B));
        ASSERT_TRUE(Weight(stored) && Weight(id));
        // The tolerance is relative, one part in a million: at a weight near 89 the two may differ
        // by about 0.00009.
        EXPECT_NEAR(*Weight(stored), *Weight(id), *Weight(id) * 1e-6);
    }
    EXPECT_EQ(Figure<double>(native, 0x1100010), Figure<double>(id, 0x1100010)) << "both measured by the library";
    EXPECT_FALSE(database.FindHeld(id)) << "keeping a loaded molecule's figures does not store it";
}

TEST_F(Calculator, MalformedNativeFormsAreSkipped)
{
    const auto good = NativeForm("caffeine.mol");
    std::vector<std::string> malformed;
    // Takes each proper prefix, from one byte to one byte short of the whole. The complete form is
    // accepted at the end of the test, so the cut is what makes these fail.
    for (std::size_t length = 1; length < good.size(); ++length)
        malformed.push_back(good.substr(0, length));
    // Gives the body a valid start, so that the reader gets past the file type and fails later. In
    // the forms below, a string's length is one byte, or 0xFF and then a WORD, or 0xFFFF in that
    // WORD and then a DWORD.
    const auto headed = [](auto body) {
        return Archived([&](CArchive& archive) {
            archive << Quorin::ImportObject::GetObjectFileType() << DWORD(2);
            body(archive);
        });
    };
    // A file type whose length claims more bytes than follow.
    malformed.push_back(Archived([](CArchive& a) { a << BYTE(0xFF) << WORD(0xFFFF) << DWORD(0xFFFFFFF0); }));
    // A label that does the same, and a child count far beyond the bytes left.
    malformed.push_back(headed([](CArchive& a) { a << WORD(2) << DWORD(1) << BYTE(0xFF) << WORD(0xFFF0); }));
    malformed.push_back(headed([](CArchive& a) {
        WriteHeader(a, Quorin::Conformation::classType);
        a << DWORD(0x7FFFFFFF);
    }));
    // An atom cut short, a molecule holding an object of a class the reader
    // does not know, a MOL block that does not read, and deep nesting.
    malformed.push_back(headed([](CArchive& a) { WriteHeader(a, 4); a << DWORD(0); }));
    malformed.push_back(headed([](CArchive& a) {
        WriteHeader(a, Quorin::Molecule::classType);
        a << CStringA(FixtureText("caffeine.mol").c_str()) << DWORD(1);
        WriteHeader(a, UnknownClass);
        a << DWORD(0);
    }));
    malformed.push_back(headed([](CArchive& a) { WriteHeader(a, 2); a << CStringA("no MOL block") << DWORD(0); }));
    malformed.push_back(headed([](CArchive& a) {
        // The loop writes MaxDepth + 1 conformations with one child each and the leaf adds a
        // level, so the tree is MaxDepth + 2 levels deep. With a limit of 3 that would be 5
        // levels.
        for (int depth = 0; depth < Quorin::Catalog::MaxDepth + 1; ++depth) {
            WriteHeader(a, Quorin::Conformation::classType);
            a << DWORD(1);
        }
        WriteHeader(a, Quorin::Conformation::classType);
        a << DWORD(0);
    }));
    for (const auto& bytes : malformed)
        EXPECT_FALSE(calculator->Process(1, "qvx", BufferOf(bytes))) << bytes.size() << " bytes";
    EXPECT_EQ(calculator->GetTotalSkippedCount(), malformed.size());
    EXPECT_TRUE(calculator->Process(1, "qvx", BufferOf(good)));
}

TEST_F(Calculator, AnObjectOfAClassTheReaderDoesNotKnowIsNoTree)
{
    const auto bytes = Archived([](CArchive& a) {
        a << Quorin::ImportObject::GetObjectFileType() << DWORD(2);
        WriteHeader(a, UnknownClass);
        a << DWORD(0);
    });
    // The reader is asked directly, because Process would refuse this root anyway for not being a
    // molecule. The empty result shows that no partial tree comes back.
    const std::vector<BYTE> native(bytes.begin(), bytes.end());
    EXPECT_FALSE(Quorin::ReadNativeObject(native.data(), native.size()));
}

// A stored protein, with a residue and its atom, reads back as a protein and
// is measured as the molecule it is.
TEST_F(Calculator, AStoredProteinReadsBackAndIsMeasured)
{
    std::string failure;
    Quorin::Protein protein(Quorin::ReadStructure(FixtureText("caffeine.mol"), failure));
    // AddChild takes over the new node and gives access to it; the cast is needed to add an atom
    // below the residue.
    auto& residue = static_cast<Quorin::TreeNode&>(*protein.AddChild(std::make_unique<Quorin::Residue>()));
    residue.AddChild(std::make_unique<Quorin::Atom3d>(0));
    const auto bytes = Quorin::WriteNativeObject(protein);

    const auto tree = Quorin::ReadNativeObject(bytes.data(), bytes.size());
    const auto* read = dynamic_cast<const Quorin::Protein*>(tree.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CalculateMolFormula(), protein.CalculateMolFormula());
    ASSERT_EQ(read->GetNumChildren(), 1);
    EXPECT_EQ(read->GetChild(0)->GetClassType(), Quorin::Residue::classType);
    ASSERT_EQ(read->GetChild(0)->GetNumChildren(), 1);
    EXPECT_EQ(read->GetChild(0)->GetChild(0)->GetClassType(), Quorin::Atom3d::classType);

    const auto stored = Store("qvx", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(ProcessStored(stored));
    calculator->Finish();
    EXPECT_EQ(Formula(stored), protein.CalculateMolFormula());
}

TEST_F(Calculator, NestingUpToTheLimitReads)
{
    const auto nested = Archived([](CArchive& a) {
        a << Quorin::ImportObject::GetObjectFileType() << DWORD(2);
        // Starting at 1, the loop writes MaxDepth - 1 parents, and the leaf after it fills the
        // last level allowed. With a limit of 3 that is 2 + 1 = 3 levels.
        for (int depth = 1; depth < Quorin::Catalog::MaxDepth; ++depth) {
            WriteHeader(a, Quorin::Conformation::classType);
            a << DWORD(1);
        }
        WriteHeader(a, Quorin::Conformation::classType);
        a << DWORD(0);
    });
    std::vector<BYTE> bytes(nested.begin(), nested.end());
    const auto tree = Quorin::ReadNativeObject(bytes.data(), bytes.size());
    ASSERT_TRUE(tree);
    EXPECT_FALSE(calculator->Process(1, "qvx", BufferOf(nested))) << "a conformation is not a molecule";
}

TEST_F(Calculator, ReadCopiesNeverTakeALoadedObjectsNumber)
{
    auto& loaded = LoadMolecule(*document, "caffeine.mol");
    const auto bytes = Quorin::WriteNativeObject(loaded);
    const auto copy = Quorin::ReadNativeObject(bytes.data(), bytes.size());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetOID(), loaded.GetOID());
    EXPECT_TRUE(calculator->Process(1, "qvx", BufferOf(std::string(bytes.begin(), bytes.end()))));
    // After two reads of the same bytes the number still leads to the loaded molecule and not to a
    // copy.
    EXPECT_EQ(Quorin::Object::GetObjectA(loaded.GetOID()), &loaded);
}

TEST_F(Calculator, LoadedMoleculesStopAtANullMoleculeAndAtCancellation)
{
    auto& caffeine = LoadMolecule(*document, "caffeine.mol");
    auto& alanine = LoadMolecule(*document, "alanine.mol");
    calculator->SetBatchSize(10);
    // The null entry counts as one skip and ends the list, so alanine behind it is neither
    // measured nor counted. Caffeine, measured before the stop, stays in the batch for Finish.
    calculator->ProcessOnlineMolecules({&caffeine, nullptr, &alanine});
    calculator->Finish();
    EXPECT_EQ(calculator->GetTotalProcessedCount(), 1u);
    EXPECT_EQ(calculator->GetTotalSkippedCount(), 1u);
    EXPECT_TRUE(Formula(document->GetObjectId(caffeine)));
    EXPECT_FALSE(database.FindStored(document->GetObjectId(alanine))) << "no key is asked after the stop";

    CalculatorState cancelled;
    auto& first = LoadMolecule(*cancelled.document, "caffeine.mol");
    auto& second = LoadMolecule(*cancelled.document, "alanine.mol");
    // This recorder cancels at the first molecule: that one is measured and still submitted by
    // Finish, while the second is not counted.
    cancelled.calculator->SetProgressMonitor(boost::make_shared<ProgressRecorder>(1));
    cancelled.calculator->Start();
    cancelled.calculator->ProcessOnlineMolecules({&first, &second});
    cancelled.calculator->Finish();
    EXPECT_EQ(cancelled.calculator->GetTotalProcessedCount(), 1u);
}

TEST_F(Calculator, WithoutAKeyManagerNewKeysStayPending)
{
    auto& loaded = LoadMolecule(*document, "caffeine.mol");
    // Taken away before the loaded molecule needs a key. The processed count follows the accepted
    // batch, so it reads 1 although no formula can be found.
    storage.TestSeamRemoveKeyManager();
    calculator->ProcessOnlineMolecules({&loaded});
    calculator->Finish();
    EXPECT_EQ(calculator->GetTotalProcessedCount(), 1u) << "the batch was accepted";
    EXPECT_FALSE(Formula(document->GetObjectId(loaded))) << "but its record was never submitted";
}

TEST_F(Calculator, AMoleculeWithoutGasteigerParametersIsMeasured)
{
    std::string failure;
    // A MOL block has three header lines before the counts line, so the leading empty line
    // matters, as does the spacing of the fixed columns. The block holds C-Se-C with two single
    // bonds; the hydrogens are implied, 3 on each carbon, which gives C2H6Se.
    Quorin::Molecule selenide(Quorin::ReadStructure(
        "\n  test\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0\n    1.5000    0.0000    0.0000 Se  0  0\n"
        "    3.0000    0.0000    0.0000 C   0  0\n  1  2  1  0\n  2  3  1  0\nM  END\n",
        failure));
    const auto properties = BasicMoleculePropertiesCalculator::GetPropertiesFromMolecule(&selenide);
    ASSERT_TRUE(properties);
    // The missing charge does not cost the molecule its formula. NaN is unequal to itself, so a
    // plain comparison could not test for it.
    EXPECT_TRUE(std::isnan(properties->netPartialCharge));
    EXPECT_EQ(properties->formula, "C2H6Se");
}

} // namespace
