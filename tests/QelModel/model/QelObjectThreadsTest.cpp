// The object facade under threads: copies of one facade, each used by its own
// thread, ask everything that reaches the object's proxy at once, over a
// stored and over a loaded molecule. Every query makes or finds the proxy in
// the data storage's cache, so the threads meet there.

#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>
#include <QelModel/QelObject.h>

#include <AbstractModel/IObjectFactory.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace QelTesting;
using AbstractModel::ObjectId;
using QelModel::QelObject;

constexpr int Rounds = 2000;

// What the facade answers through the object's proxy, or through the loaded
// object in its stead.
using Answers = std::tuple<std::vector<bool>, std::string, std::size_t>;

Answers Ask(const QelObject& facade)
{
    std::vector<bool> states = {facade.IsActive(),  facade.IsSelected(),         facade.IsSelectable(),
                                facade.IsVisible(), facade.IsVisibilityLocked(), facade.IsOnline(),
                                facade.HasChildren()};
    boost::any origin;
    const bool hasOrigin = facade.GetProperty(L"Origin", origin);
    states.push_back(hasOrigin);
    QelObject::PropertyList properties;
    facade.GetProperties(properties);
    return {states, hasOrigin ? boost::any_cast<std::string>(origin) : std::string(), properties.size()};
}

// One thread's rounds: the rounds whose answers differed from the expected
// ones, and those in which the thread found no proxy or another one while it
// held the first.
struct Round {
    int wrongAnswers = 0;
    int proxyChanges = 0;
};

Round AskRepeatedly(const QelObject& facade, const Answers& expected)
{
    Round round;
    for (int i = 0; i < Rounds; ++i) {
        // Nothing holds the proxy between these queries, so each may make it.
        round.wrongAnswers += Ask(facade) != expected;
        const auto held = facade.GetObject();
        round.proxyChanges += !held || facade.GetObject() != held;
    }
    return round;
}

struct FacadeThreadsTest : ::testing::Test {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    boost::shared_ptr<QelModel::QelDataObject> dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    boost::shared_ptr<AbstractModel::IAbstractModel> model = document->GetAbstractModel();
    Quorin::DataModelPropertyDatabaseV1& database = document->GetDatabase();

    ObjectId StoredCaffeine()
    {
        const auto id = model->GetObjectFactory(0, true)->CreateObject(L"Molecule", model->GetId())->GetId();
        auto& stored = *database.FindStored(id);
        stored.format = "mol";
        stored.data = BufferOf(FixtureText("caffeine.mol"));
        stored.selected = true;
        stored.properties[L"Origin"] = std::string("stored");
        return id;
    }

    ObjectId LoadedCaffeine()
    {
        auto& caffeine = LoadMolecule(*document, "caffeine.mol");
        caffeine.AddChild(std::make_unique<Quorin::Conformation>());
        caffeine.SetUserPropertyValue("Origin", std::string("loaded"));
        return document->GetObjectId(caffeine);
    }
};

TEST_F(FacadeThreadsTest, TwoCopiesOnTwoThreadsAnswerAsOneAndShareTheProxy)
{
    const struct {
        const char* name;
        ObjectId id;
    } molecules[] = {{"stored", StoredCaffeine()}, {"loaded", LoadedCaffeine()}};
    for (const auto& molecule : molecules) {
        SCOPED_TRACE(molecule.name);
        const QelObject facade(molecule.id, model);
        const auto expected = Ask(facade);
        ASSERT_TRUE(std::get<0>(expected)[0]) << "the molecule is active";
        ASSERT_FALSE(std::get<1>(expected).empty()) << "the molecule has its property";

        std::vector<Round> rounds(2);
        std::vector<std::thread> threads;
        for (auto& round : rounds)
            threads.emplace_back([copy = facade, &expected, &round] { round = AskRepeatedly(copy, expected); });
        for (auto& thread : threads)
            thread.join();
        for (const auto& round : rounds) {
            EXPECT_EQ(round.wrongAnswers, 0);
            EXPECT_EQ(round.proxyChanges, 0);
        }
    }
}

} // namespace
