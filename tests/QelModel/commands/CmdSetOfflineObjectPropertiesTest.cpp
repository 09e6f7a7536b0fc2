/*
 * Checks the command that sets named properties from text on loaded and stored objects, together
 * with the text conversion TextToPropertyValue. Most tests run the command over a small document
 * through Apply and then compare four things: the answer of Do, the results, the update hint and
 * the state of the objects. Values are listed object by object, one for each name, so value number
 * object * names + name belongs to that pair. A loaded object is read through its node, a stored
 * one through its database record or its proxy.
 */
#include "CommandFixture.h"

#include <QelModel/CmdSetOfflineObjectProperties.h>

#include <Common/Color.h>
#include <Common/Strings.h>
#include <DataStorage/DataStorageManager.h>

#include <functional>
#include <locale>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;
using QelModel::CmdSetOfflineObjectProperties;
using Results = std::vector<std::pair<int, bool>>;
using Texts = CmdSetOfflineObjectProperties::Texts;

// Bits of the update hint, combined with or. Hiding a molecule is expected to give 0x1 | 0x80 |
// 0x400 = 0x481, and colouring a loaded one 0x800 | 0x400 = 0xC00.
constexpr unsigned int MoleculeVisibility = 0x1, Visibility = 0x80, Properties = 0x400, Colour = 0x800;

// A document with a command to run over it.
struct CommandRun : CommandDocument {
    // Runs a command over the objects and answers what Do answered.
    bool Apply(const std::vector<ObjectId>& ids, const Texts& names, const Texts& values)
    {
        // The command is kept in a member because Hint and ResultsOf read it after Do has
        // returned; they need an earlier Apply. Each Apply replaces it, so results of an earlier
        // run do not leak into the next check.
        command = std::make_unique<CmdSetOfflineObjectProperties>(ids, names, values);
        return command->Do(document.get());
    }
    unsigned int Hint() const { return command->GetUpdateHint(); }
    // A failed value adds the index of its name and false. An object with at least one value set
    // ends with the number of names and true, even when some of its values failed: with two names
    // of which the second fails, the results are {1, false}, {2, true}. Stored objects that are
    // loaded to be shown add entries of their own before these.
    const Results& ResultsOf() const { return command->GetResults(); }
    // Only for objects that have a stored record, since the pointer found is dereferenced at once.
    DataStorage::StoredObject& Record(const ObjectId& id) const { return *database.FindStored(id); }

    std::unique_ptr<CmdSetOfflineObjectProperties> command;
};

// CommandRun is no test fixture by itself, so that a plain TEST can create several of them in a
// loop; here it is joined with ::testing::Test for the tests that need just one document.
struct OfflinePropertiesTest : CommandRun, ::testing::Test {};

// Every setter on a loaded and on a stored molecule, each on a fresh
// document: the answer, the results, the hint and the object afterwards.
TEST(OfflineProperties, SetsEachKindOfPropertyOnLoadedAndStoredObjects)
{
    // With a single name, success is the name count 1 and failure is the name index 0.
    const Results success{{1, true}}, failure{{0, false}};
    const struct {
        const char* name;
        std::wstring property, value;
        bool stored; // on the stored molecule, else on the loaded caffeine
        bool done;
        Results results;
        unsigned int hint;
        // Runs last, on the document the command has changed, and looks at what the answer and the
        // results cannot show: whether the object itself was changed or left alone.
        std::function<void(CommandRun&)> check;
    } cases[] = {
        {"label, loaded", L"Name", L"renamed", false, true, success, Properties,
         [](auto& t) { EXPECT_EQ(t.caffeine.GetLabel(), "renamed"); }},
        {"label, stored", L"name", L"renamed", true, true, success, Properties,
         [](auto& t) { EXPECT_EQ(t.Record(t.storedId).name, L"renamed"); }},
        {"hide, loaded", L"Visible", L"false", false, true, success, Visibility | MoleculeVisibility | Properties,
         [](auto& t) { EXPECT_FALSE(t.caffeine.IsVisible()); }},
        {"hide, stored: not online, fails", L"Visible", L"false", true, false, failure, 0,
         [](auto& t) { EXPECT_FALSE(t.Loaded(t.storedId)); }},
        {"show, stored: loaded, picked up and shown", L"VISIBLE", L"TRUE", true, true, {{0, true}, {1, true}},
         Visibility | MoleculeVisibility | Properties,
         [](auto& t) {
             // Showing a stored molecule has to load it first, hence the extra {0, true} before
             // {1, true}. The assertion leaves the lambda when the load failed, so the next two
             // lines do not follow a null pointer.
             ASSERT_TRUE(t.Loaded(t.storedId));
             EXPECT_TRUE(t.Loaded(t.storedId)->IsVisible());
             EXPECT_EQ(t.Loaded(t.storedId)->GetLabel(), "stored caffeine");
         }},
        {"visibility not a boolean", L"Visible", L"yes", false, false, failure, 0,
         [](auto& t) { EXPECT_TRUE(t.caffeine.IsVisible()); }},
        {"lock, loaded", L"Visibility Locked", L"1", false, true, success, Properties,
         [](auto& t) { EXPECT_TRUE(t.caffeine.IsVisibilityLocked()); }},
        {"lock, stored", L"Visibility Locked", L"true", true, true, success, Properties,
         [](auto& t) { EXPECT_TRUE(t.Record(t.storedId).visibilityLocked); }},
        {"lock not a boolean", L"Visibility Locked", L"locked", true, false, failure, 0,
         [](auto& t) { EXPECT_FALSE(t.Record(t.storedId).visibilityLocked); }},
        {"colour, loaded", L"Color", L"255 0 0 255", false, true, success, Colour | Properties,
         [](auto& t) { EXPECT_EQ(t.caffeine.GetColor(), 0xFFFF0000u); }},
        {"colour, stored: through the proxy, no colour hint", L"Color", L"0 0 255 128", true, true, success,
         Properties,
         [](auto& t) {
             // The text gives red, green, blue and alpha, while the value keeps alpha in the top
             // byte: "0 0 255 128" becomes 0x800000FF, as 128 is 0x80 and 255 is 0xFF. The pointer
             // form of any_cast answers null for another type, so a wrong type fails the assertion
             // instead of throwing.
             auto colour = t.StoredProperty(t.storedId, L"Color");
             ASSERT_TRUE(boost::any_cast<Common::Color>(&colour));
             EXPECT_EQ(boost::any_cast<Common::Color>(colour).GetValue(), 0x800000FFu);
         }},
        {"colour unreadable, loaded: colour kept", L"Color", L"red", false, false, failure, 0,
         [](auto& t) { EXPECT_EQ(t.caffeine.GetColor(), 0x12345678u); }},
        {"colour unreadable, stored: nothing stored", L"Color", L"red", true, false, failure, 0,
         [](auto& t) { EXPECT_TRUE(t.StoredProperty(t.storedId, L"Color").empty()); }},
        {"typed, stored", L"Count", L"42", true, true, success, Properties,
         [](auto& t) { EXPECT_EQ(boost::any_cast<int>(t.StoredProperty(t.storedId, L"Count")), 42); }},
        {"typed, loaded", L"Count", L"4.5", false, true, success, Properties,
         [](auto& t) { EXPECT_EQ(boost::any_cast<double>(t.StoredProperty(t.caffeineId, L"Count")), 4.5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, because some cases load the stored molecule or hide
        // caffeine, which would change the starting point of the cases after them.
        CommandRun t;
        // A known colour that no case sets, so that the unreadable colour can be shown to leave it
        // as it was.
        t.caffeine.SetColor(0x12345678u);
        EXPECT_EQ(t.Apply({c.stored ? t.storedId : t.caffeineId}, {c.property}, {c.value}), c.done);
        EXPECT_EQ(t.ResultsOf(), c.results);
        EXPECT_EQ(t.Hint(), c.hint);
        c.check(t);
    }
}

TEST_F(OfflinePropertiesTest, ShowsAndHidesAMoleculeAloneAndOtherObjectsWithWhatIsBelow)
{
    // One child below the residue and one below the molecule alanine, to show the difference:
    // hiding the residue hides its child too, hiding the molecule leaves its child visible.
    auto& belowResidue = *dynamic_cast<Quorin::TreeNode&>(residue).AddChild(std::make_unique<Quorin::Residue>());
    auto& belowAlanine = *alanine.AddChild(std::make_unique<Quorin::Residue>());

    EXPECT_TRUE(Apply({alanineId, residueId}, {L"Visible"}, {L"false", L"false"}));
    // The molecule bit comes from alanine. The residue alone, in the second run, gives only 0x80 |
    // 0x400.
    EXPECT_EQ(Hint(), Visibility | MoleculeVisibility | Properties);
    EXPECT_FALSE(alanine.IsVisible());
    EXPECT_TRUE(belowAlanine.IsVisible());
    EXPECT_FALSE(residue.IsVisible());
    EXPECT_FALSE(belowResidue.IsVisible());

    EXPECT_TRUE(Apply({residueId}, {L"Visible"}, {L"true"}));
    EXPECT_EQ(Hint(), Visibility | Properties); // no molecule's visibility
    EXPECT_TRUE(residue.IsVisible());
    EXPECT_TRUE(belowResidue.IsVisible());
}

TEST_F(OfflinePropertiesTest, WrongCountsAndForeignObjectsChangeNothing)
{
    // The twin shares the tree root identifier of the document, so its molecule can be told from
    // the document's own only by the tree it really stands in.
    Quorin::ChemDoc twin(document->GetTreeRootId()); // takes over the model identifier's database
    auto& twinMolecule = LoadMolecule(twin, "alanine.mol");
    const ObjectId twinId = twin.GetObjectId(twinMolecule);
    // An identifier of the right model and class whose key belongs to no object; the command
    // treats it like the default ObjectId.
    const ObjectId unknown(model->GetId(), Quorin::Molecule::classType, 0x80FFFFF0u);
    // The first case needs 2 * 3 = 6 values and has 5. In the next two the product is 0 and
    // matches the empty value list, so they must be refused for having no objects or no names, not
    // for the count.
    const struct {
        const char* name;
        std::vector<ObjectId> ids;
        Texts names, values;
    } cases[] = {
        {"two objects, three names, five values", {caffeineId, storedId}, {L"Name", L"a", L"b"}, Texts(5, L"x")},
        {"no objects", {}, {L"Name"}, {}},
        {"no names", {caffeineId}, {}, {}},
        {"identifiers that are all zero", {unknown, ObjectId()}, {L"Name"}, {L"x", L"y"}},
        {"an online object of another tree", {caffeineId, twinId}, {L"Name"}, {L"x", L"y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool twinCase = c.ids.size() == 2 && c.ids[1] == twinId;
        // Only the twin's database knows its molecule.
        EXPECT_FALSE(twinCase ? CmdSetOfflineObjectProperties(c.ids, c.names, c.values).Do(document.get())
                              : Apply(c.ids, c.names, c.values));
        // The twin case ran a temporary command, so the member still holds the command of the case
        // before and says nothing about this one.
        if (!twinCase) {
            EXPECT_EQ(Hint(), 0u);
            EXPECT_TRUE(ResultsOf().empty());
        }
        EXPECT_EQ(caffeine.GetLabel(), "caffeine");
        EXPECT_EQ(twinMolecule.GetLabel(), "alanine");
    }
    // Without a document the command answers false and does not throw.
    EXPECT_FALSE(CmdSetOfflineObjectProperties(caffeineId, {L"Name"}, {L"x"}).Do(nullptr));

    // A database that is not a data storage one is no database for the
    // command (it takes the model identifier's place while it lives).
    AbstractModelDatabase::PropertyDatabaseV1 plain(model->GetId());
    EXPECT_FALSE(Apply({caffeineId}, {L"Name"}, {L"x"}));
    EXPECT_EQ(caffeine.GetLabel(), "caffeine");
}

// An online object of another document's tree fails the command before any
// object is changed, wherever it stands in the list.
TEST_F(OfflinePropertiesTest, AnObjectOfAnotherTreeFailsBeforeAnythingChanges)
{
    Quorin::ChemDoc twin(document->GetTreeRootId()); // takes over the model identifier's database
    auto& twinMolecule = LoadMolecule(twin, "alanine.mol");
    auto& twinOther = LoadMolecule(twin, "caffeine.mol");
    const ObjectId twinId = twin.GetObjectId(twinMolecule), otherId = twin.GetObjectId(twinOther);
    // The second and third orders hold the same two objects, so the outcome may not depend on
    // which of them is met first.
    const std::vector<ObjectId> orders[] = {{twinId}, {otherId, twinId}, {twinId, otherId}};
    for (const auto& ids : orders) {
        SCOPED_TRACE(ids.size());
        // Two values for each object make the counts right, and "1 2 3 4" is good both as a label
        // and as a colour. The refusal can therefore come only from the tree the objects belong
        // to.
        CmdSetOfflineObjectProperties command(ids, {L"Name", L"Color"}, Texts(2 * ids.size(), L"1 2 3 4"));
        EXPECT_FALSE(command.Do(document.get()));
        EXPECT_EQ(command.GetUpdateHint(), 0u);
        EXPECT_TRUE(command.GetResults().empty());
        EXPECT_EQ(twinMolecule.GetLabel(), "alanine");
        EXPECT_EQ(twinOther.GetLabel(), "caffeine");
    }
}

// The first object's model must have a data storage manager; without one the
// command stops before it sets anything.
TEST_F(OfflinePropertiesTest, WithoutTheModelsManagerNothingIsSet)
{
    // The manager is kept aside and put back right after the run, before the checks, so that these
    // read the stored object through a model that is complete again.
    const auto manager = model->GetDataStorageManagerPrivate(true);
    model->Initialize(nullptr);
    const bool done = Apply({caffeineId, storedId}, {L"Name", L"Tag"}, {L"first", L"1", L"second", L"2"});
    model->Initialize(manager);
    EXPECT_FALSE(done);
    EXPECT_EQ(caffeine.GetLabel(), "caffeine");
    EXPECT_EQ(Record(storedId).name, L"stored caffeine");
    EXPECT_TRUE(StoredProperty(storedId, L"Tag").empty());
    EXPECT_TRUE(ResultsOf().empty());
    EXPECT_EQ(Hint(), 0u);
}

// Counts whose 32-bit product wraps to 0 must not pass as "no values".
TEST_F(OfflinePropertiesTest, CountsAreMultipliedWithoutWrapping)
{
    // 65536 * 65536 is 2^32, which is 0 in 32 bits and would equal the size of the empty value
    // list. The same object and name are repeated, as only the counts matter.
    EXPECT_FALSE(Apply(std::vector<ObjectId>(65536, caffeineId), Texts(65536, L"a"), {}));
    EXPECT_EQ(Hint(), 0u);
    EXPECT_TRUE(ResultsOf().empty());
}

TEST_F(OfflinePropertiesTest, ZeroIdentifiersKeepTheirPlaces)
{
    // Identifiers that lead to no object are skipped, but their values still count. Alanine is
    // object 3, so its label is value 3 * 2 + 0 = 6, the text "a"; were the skipped ones removed
    // first, it would get "s" or "z".
    const ObjectId unknown(model->GetId(), Quorin::Molecule::classType, 0x80FFFFF0u);
    EXPECT_TRUE(Apply({unknown, storedId, ObjectId(), alanineId}, {L"Name", L"Tag"},
                    {L"u", L"1", L"s", L"2", L"z", L"3", L"a", L"4"}));
    EXPECT_EQ(Record(storedId).name, L"s");
    EXPECT_EQ(boost::any_cast<int>(StoredProperty(storedId, L"Tag")), 2);
    EXPECT_EQ(alanine.GetLabel(), "a");
    // Two entries for four identifiers: the skipped ones report nothing, not even a failure.
    EXPECT_EQ(ResultsOf(), (Results{{2, true}, {2, true}}));
}

TEST_F(OfflinePropertiesTest, RepeatedNames)
{
    // The second visibility column is dropped for every object, without a
    // result; an ordinary name given twice is set twice.
    EXPECT_TRUE(Apply({caffeineId, storedId}, {L"Visible", L"visible", L"Tag", L"Tag"},
                    {L"false", L"true", L"1", L"2", L"bad", L"true", L"3", L"4"}));
    // Had the second column counted, caffeine would be visible again and the stored molecule would
    // have been loaded by its "true".
    EXPECT_FALSE(caffeine.IsVisible());
    EXPECT_FALSE(Loaded(storedId));
    EXPECT_EQ(boost::any_cast<int>(StoredProperty(caffeineId, L"Tag")), 2);
    EXPECT_EQ(boost::any_cast<int>(StoredProperty(storedId, L"Tag")), 4);
    // The closing entry counts all four names, the dropped one included. The {0, false} is the
    // stored molecule's "bad", which is not a boolean.
    EXPECT_EQ(ResultsOf(), (Results{{4, true}, {0, false}, {4, true}}));
}

TEST_F(OfflinePropertiesTest, AnObjectWithoutSuccessReportsOnlyItsFailures)
{
    const auto second = StoreNewCaffeine("second");
    // The first object fails on both values and so gets no closing entry. The second cannot be
    // hidden, as it is not loaded, but its colour is stored, which ends it with {2, true}.
    EXPECT_TRUE(Apply({storedId, second}, {L"Visible", L"Color"}, {L"maybe", L"red", L"false", L"1 2 3 4"}));
    EXPECT_EQ(ResultsOf(), (Results{{0, false}, {1, false}, {0, false}, {2, true}}));
    // The colour went to a stored object, so the colour bit stays out of the hint.
    EXPECT_EQ(Hint(), Properties);
}

TEST_F(OfflinePropertiesTest, TheLoadPassBringsEveryStoredObjectToShowOnlineInOneBatch)
{
    const auto second = StoreNewCaffeine("second");
    // The concrete manager class is needed to read the recorded load requests. Their number is
    // taken beforehand, so that only requests made by the command are counted.
    auto manager = boost::dynamic_pointer_cast<DataStorage::DataStorageManager>(model->GetDataStorageManagerPrivate(true));
    const auto requestsBefore = manager->TestSeamLoadRequests().size();

    // Through the command system, which runs the instantiation inside it.
    command = std::make_unique<CmdSetOfflineObjectProperties>(std::vector<ObjectId>{storedId, caffeineId, second},
                                                              Texts{L"Visible"}, Texts{L"true", L"true", L"true"});
    EXPECT_TRUE(document->ApplyCommand(*command));
    ASSERT_EQ(manager->TestSeamLoadRequests().size(), requestsBefore + 1);
    // Two of the three identifiers: caffeine is loaded already and is not asked for again.
    EXPECT_EQ(manager->TestSeamLoadRequests().back().ids->GetSize(), 2u);
    EXPECT_TRUE(Loaded(storedId) && Loaded(second));
    // Picked up, then set visible in the loop: two results for each.
    EXPECT_EQ(ResultsOf(), (Results{{0, true}, {0, true}, {1, true}, {1, true}, {1, true}}));

    // The load pass asks even when there is nothing to load.
    EXPECT_TRUE(Apply({caffeineId}, {L"Visible"}, {L"true"}));
    ASSERT_EQ(manager->TestSeamLoadRequests().size(), requestsBefore + 2);
    EXPECT_EQ(manager->TestSeamLoadRequests().back().ids->GetSize(), 0u);
}

TEST_F(OfflinePropertiesTest, WithoutADataStorageManagerNothingIsLoadedAndThoseValuesFail)
{
    // Hides the manager from the database only; the model keeps its own, so the command still
    // runs. What fails is the load, and with it the visibility of the stored molecule, while its
    // name is still set.
    database.TestSeamHideDataStorageManager(true);
    EXPECT_TRUE(Apply({storedId, caffeineId}, {L"Visible", L"Name"}, {L"true", L"shown", L"false", L"hidden"}));
    EXPECT_FALSE(Loaded(storedId));
    EXPECT_EQ(Record(storedId).name, L"shown");
    EXPECT_FALSE(caffeine.IsVisible());
    // Both failures at index 0 belong to the stored molecule's visibility. Each object had its
    // name set, so both end with {2, true}.
    EXPECT_EQ(ResultsOf(), (Results{{0, false}, {0, false}, {2, true}, {2, true}}));
}

// A proxy that has lost its model.
class OrphanProxy : public DataStorage::ProxyObject {
public:
    using ProxyObject::ProxyObject;
    // Null whatever the argument is, so a caller that asks for a required model gets none either.
    boost::shared_ptr<AbstractModel::IAbstractModel> GetModel(bool) const override { return nullptr; }
};

TEST_F(OfflinePropertiesTest, AMissingPieceStopsAtThatObjectAndKeepsWhatWasSet)
{
    // Put in the place of the stored molecule's proxy, it makes the command stop at the second of
    // three objects: the first is already renamed and stays so, the third is never reached.
    boost::shared_ptr<DataStorage::IProxyObject> orphan(new OrphanProxy(storedId));
    database.TestSeamPutProxy(storedId, orphan);

    // No visibility name: the answer is the flag as it stood before the loop,
    // false, though the first object's value was set.
    EXPECT_FALSE(Apply({caffeineId, storedId, alanineId}, {L"Name"}, {L"first", L"second", L"third"}));
    EXPECT_EQ(caffeine.GetLabel(), "first");
    EXPECT_EQ(Record(storedId).name, L"stored caffeine");
    EXPECT_EQ(alanine.GetLabel(), "alanine");
    // Only the first object has an entry; the one that stopped the command adds no failure.
    EXPECT_EQ(ResultsOf(), (Results{{1, true}}));
    EXPECT_EQ(Hint(), Properties);
}

TEST_F(OfflinePropertiesTest, CopyCarriesTheResultsAndStartsWithHintZero)
{
    // One value that succeeds and one that fails, so that the copied results hold both kinds:
    // "red" fails at index 1, and the name makes the closing {2, true}.
    CmdSetOfflineObjectProperties original(caffeineId, {L"Name", L"Color"}, {L"copied", L"red"});
    EXPECT_EQ(std::string(original.GetName()), "Set Properties");
    EXPECT_TRUE(original.Do(document.get()));
    ASSERT_EQ(original.GetResults(), (Results{{1, false}, {2, true}}));

    std::unique_ptr<Quorin::Command> copy(original.Copy());
    auto& copied = dynamic_cast<CmdSetOfflineObjectProperties&>(*copy);
    EXPECT_EQ(copied.GetUpdateHint(), 0u);
    EXPECT_EQ(copied.GetResults(), original.GetResults());
    // Moves the label away from "copied", so that only a real run of the copy can bring it back.
    // Its two new results join the two it was copied with, which makes four.
    caffeine.SetLabel("again");
    EXPECT_TRUE(copied.Do(document.get())); // same objects, names and values; results add up
    EXPECT_EQ(caffeine.GetLabel(), "copied");
    EXPECT_EQ(copied.GetResults().size(), 4u);

    CmdSetOfflineObjectProperties assigned(storedId, {L"Name"}, {L"x"});
    // Unlike Copy, assignment takes over the hint too, although this command has never run.
    assigned = original;
    EXPECT_EQ(assigned.GetUpdateHint(), Properties);
    EXPECT_EQ(assigned.GetResults(), original.GetResults());
}

// A number is taken only when it uses up the whole text: "42abc" and "42 " stay text, while
// leading blanks are skipped. "12345678901" does not fit an int and "1e3" is not read to its end
// as one, so both become doubles.
TEST(TextToPropertyValue, ReadsAnIntThenADoubleThenKeepsTheText)
{
    // One stream serves all cases, so the contents or failed state that one text leaves behind
    // must not affect the reading of the next.
    std::wistringstream stream;
    stream.imbue(std::locale::classic());
    const struct {
        const wchar_t* text;
        boost::any expected;
    } cases[] = {
        {L"42", 42},
        {L" 42", 42},
        {L"42 ", std::wstring(L"42 ")},
        {L"4.5", 4.5},
        {L"-7", -7},
        {L"12345678901", 12345678901.0},
        {L"1e3", 1000.0},
        {L"abc", std::wstring(L"abc")},
        {L"42abc", std::wstring(L"42abc")},
        {L"", std::wstring()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Common::ToSString(c.text));
        const auto value = QelModel::TextToPropertyValue(c.text, stream);
        // The types are compared first, so the casts below ask for the type that the expected
        // value really holds.
        ASSERT_EQ(value.type(), c.expected.type());
        if (auto* number = boost::any_cast<int>(&value))
            EXPECT_EQ(*number, boost::any_cast<int>(c.expected));
        else if (auto* real = boost::any_cast<double>(&value))
            EXPECT_EQ(*real, boost::any_cast<double>(c.expected));
        else
            EXPECT_EQ(boost::any_cast<std::wstring>(value), boost::any_cast<std::wstring>(c.expected));
    }
}

TEST(TextToPropertyValue, ReadsTheDecimalSeparatorOfTheStreamsLocale)
{
    // std::locale throws std::runtime_error for a name that is not installed; the test is then
    // skipped, as it would prove nothing in the classic locale.
    std::locale decimalComma;
    try {
        decimalComma = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no decimal-comma locale installed";
    }
    std::wistringstream stream;
    stream.imbue(decimalComma);
    // The int reading cannot use the comma, so the text falls through to the double, where the
    // stream's locale takes it as the decimal separator.
    EXPECT_EQ(boost::any_cast<double>(QelModel::TextToPropertyValue(L"4,5", stream)), 4.5);
}

} // namespace
