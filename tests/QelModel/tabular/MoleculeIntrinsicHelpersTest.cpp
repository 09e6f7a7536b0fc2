// The calculated-property helpers: values, write-back and storage updates.

#include "SmallDocument.h"

#include "tabular/MoleculeIntrinsicHelpers.h"

#include <AbstractModel/IObject.h>
#include <Common/StringLoader.h>
#include <Common/Strings.h>
#include <DataStorage/DataStorageManager.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace TabularModel;

namespace {

// Forwards to an object and records every write with flags: its flags and
// whether it notifies; refuses those writes when made refusing.
class RecordingObject : public AbstractModel::IObject {
public:
    // Takes a share in the wrapped object, so the wrapper can be made from a temporary pointer.
    RecordingObject(boost::shared_ptr<AbstractModel::IObject> inner, bool refuse)
        : inner_(std::move(inner)), refuse_(refuse)
    {
    }
    AbstractModel::ObjectId GetId() const override { return inner_->GetId(); }
    boost::shared_ptr<AbstractModel::IAbstractModel> GetModel(bool required) const override
    {
        return inner_->GetModel(required);
    }
    std::wstring GetType() const override { return inner_->GetType(); }
    std::wstring GetName() const override { return inner_->GetName(); }
    int SetName(const std::wstring& name) override { return inner_->SetName(name); }
    bool IsActive() const override { return inner_->IsActive(); }
    bool IsOnline() const override { return inner_->IsOnline(); }
    bool IsSelected() const override { return inner_->IsSelected(); }
    bool IsSelectable() const override { return inner_->IsSelectable(); }
    bool IsVisible() const override { return inner_->IsVisible(); }
    bool IsVisibilityLocked() const override { return inner_->IsVisibilityLocked(); }
    AbstractModel::QueryStatus GetProperty(const std::wstring& name, boost::any& value) const override
    {
        return inner_->GetProperty(name, value);
    }
    int SetProperty(const std::wstring& name, const boost::any& value) override
    {
        // Writes without flags pass through unrecorded; a helper that used this route would leave
        // the list of writes empty and fail the tests that count it.
        return inner_->SetProperty(name, value);
    }
    AbstractModel::AssignmentStatus SetPropertyWithFlags(const std::wstring& name, const boost::any& value,
                                                         AbstractModel::PropertyFlags flags, bool notify) override
    {
        // Recorded before the refusal, so an attempted write can be told from one that was never
        // made.
        writes.emplace_back(flags, notify);
        return refuse_ ? AbstractModel::AssignmentFailed : inner_->SetPropertyWithFlags(name, value, flags, notify);
    }
    int RemoveProperty(const std::wstring& name) override { return inner_->RemoveProperty(name); }

    // One pair of flags and notify per attempted write, in call order and including refused ones.
    std::vector<std::pair<AbstractModel::PropertyFlags, bool>> writes;

private:
    boost::shared_ptr<AbstractModel::IObject> inner_;
    bool refuse_;
};

class IntrinsicHelpers : public testing::Test {
protected:
    // The model needs its root object before the tests look up objects in it, so the document is
    // attached first.
    void SetUp() override { small.Attach(); }

    boost::shared_ptr<AbstractModel::IObject> Object(const AbstractModel::ObjectId& id)
    {
        return small.model->GetObjectFromId(id);
    }
    // The count runs from the start of the test, as each test has its own document. The cast
    // relies on the fixture's manager being the concrete storage class, which alone has the
    // counter.
    int UpdateCalls()
    {
        auto manager = small.model->GetDataStorageManagerPrivate(true);
        return static_cast<DataStorage::DataStorageManager&>(*manager).TestSeamUpdateObjectPropertiesCalls();
    }

    // Declared before the helper and rebuilt for every test, so stored properties never carry over
    // from one test to the next.
    QelTesting::SmallDocument small;
    QelMoleculeMolecularWeightHelper weight;
};

} // namespace

TEST_F(IntrinsicHelpers, EachHelperAnswersItsFigureWithItsType)
{
    auto& m = small.firstMolecule;
    // Each helper is paired with a check of its answer. The any_cast by value throws on another
    // type, so a check fixes the type as well as the figure: int for the atom count, std::string
    // for composition and formula, double for the rest.
    const std::pair<std::unique_ptr<QelMoleculeIntrinsicPropertyHelper>, std::function<bool(const boost::any&)>>
        cases[] = {
            {std::make_unique<QelMoleculeNumberOfAtomsHelper>(),
             [&](const boost::any& v) { return boost::any_cast<int>(v) == m.CalculateNumberAtoms(); }},
            {std::make_unique<QelMoleculeMolecularCompositionHelper>(),
             [&](const boost::any& v) { return boost::any_cast<std::string>(v) == m.CalculateComposition(true); }},
            {std::make_unique<QelMoleculeMolecularFormulaHelper>(),
             [&](const boost::any& v) { return boost::any_cast<std::string>(v) == m.CalculateMolFormula(); }},
            {std::make_unique<QelMoleculeMolecularVolumeHelper>(),
             [&](const boost::any& v) { return boost::any_cast<double>(v) == m.CalculateFastVolume(); }},
            {std::make_unique<QelMoleculeMolecularWeightHelper>(),
             [&](const boost::any& v) { return boost::any_cast<double>(v) == double(m.CalculateMolWeight()); }},
            {std::make_unique<QelMoleculeExactMolecularWeightHelper>(),
             [&](const boost::any& v) { return boost::any_cast<double>(v) == m.CalculateExactWeight(); }},
            {std::make_unique<QelMoleculeNetFormalChargeHelper>(),
             [&](const boost::any& v) { return boost::any_cast<double>(v) == m.CalculateSumOfFormalCharges(); }},
            {std::make_unique<QelMoleculeNetPartialChargeHelper>(),
             [&](const boost::any& v) { return boost::any_cast<double>(v) == m.GetSumOfPartialCharges(); }},
        };
    for (const auto& [helper, expected] : cases) {
        // The name is loaded by the helper's own id, so the match is tested against the text in
        // the string resources and not against a copy written here.
        const auto name = Common::StringLoader::Instance().GetString(helper->GetNameId());
        EXPECT_TRUE(helper->Matches(name)) << Common::ToSString(name);
        EXPECT_FALSE(helper->Matches(L"Visible"));
        boost::any value;
        ASSERT_TRUE(helper->GetPropertyValue(Object(small.molecule1), value)) << Common::ToSString(name);
        EXPECT_TRUE(expected(value)) << Common::ToSString(name);
    }
}

TEST_F(IntrinsicHelpers, WritesAChangedValueOnceAndAsksForAStorageUpdate)
{
    const auto object = Object(small.molecule1);
    boost::any value;
    ASSERT_TRUE(weight.GetPropertyValue(object, value));
    boost::any stored;
    // Read from the molecule itself and not through the helper, which proves that the calculated
    // value was written back.
    ASSERT_TRUE(small.firstMolecule.GetUserPropertyValue("Molecular Weight", stored));
    EXPECT_EQ(boost::any_cast<double>(stored), boost::any_cast<double>(value));
    EXPECT_EQ(UpdateCalls(), 1);

    // The second read finds a stored double equal to the fresh one, so it neither writes nor asks
    // for another update, and the count stays at 1.
    ASSERT_TRUE(weight.GetPropertyValue(object, value));
    EXPECT_EQ(UpdateCalls(), 1) << "the same value is not written again";
}

TEST_F(IntrinsicHelpers, WritesBackWithFlags10AndANotification)
{
    auto recording = boost::make_shared<RecordingObject>(Object(small.molecule1), false);
    boost::any value;
    ASSERT_TRUE(weight.GetPropertyValue(recording, value));
    using Write = std::pair<AbstractModel::PropertyFlags, bool>;
    // Exactly one write is expected. The wrapper passes it on to the real object, which accepts
    // it, so the storage update follows as well.
    EXPECT_EQ(recording->writes, std::vector<Write>{Write(10, true)});
    EXPECT_EQ(UpdateCalls(), 1);
}

TEST_F(IntrinsicHelpers, AStoredValueOfAnotherTypeIsRewrittenOnEveryRead)
{
    const auto object = Object(small.molecule1);
    for (int read = 1; read <= 2; ++read) {
        // The number is the same but stored as a float, while the helper computes a double, so the
        // types differ and the value is written again. That write leaves a double behind, which is
        // why the float is put back before the second read.
        small.firstMolecule.SetUserPropertyValue("Molecular Weight", float(small.firstMolecule.CalculateMolWeight()));
        boost::any value;
        ASSERT_TRUE(weight.GetPropertyValue(object, value));
        EXPECT_EQ(UpdateCalls(), read);
    }
}

TEST_F(IntrinsicHelpers, ANotANumberAlwaysDiffers)
{
    QelMoleculeNetPartialChargeHelper charge;
    small.firstMolecule.SetUserPropertyValue("Net Partial Charge", std::nan(""));
    // A NaN compares unequal even to itself, so an equality test on stored and fresh values
    // reports a difference each time. The 0.5 below shows that ordinary equal values do not.
    EXPECT_TRUE(charge.DiffersFromStoredValue(&small.firstMolecule, std::nan("")));
    small.firstMolecule.SetUserPropertyValue("Net Partial Charge", 0.5);
    EXPECT_FALSE(charge.DiffersFromStoredValue(&small.firstMolecule, 0.5));
}

TEST_F(IntrinsicHelpers, ARefusedWriteSkipsTheStorageUpdate)
{
    auto refusing = boost::make_shared<RecordingObject>(Object(small.molecule1), true);
    boost::any value;
    // The read itself still succeeds: the caller gets the calculated figure although it could not
    // be stored.
    ASSERT_TRUE(weight.GetPropertyValue(refusing, value));
    EXPECT_EQ(refusing->writes.size(), 1u);
    EXPECT_EQ(UpdateCalls(), 0);
}

TEST_F(IntrinsicHelpers, OnlyLoadedMoleculesAnswer)
{
    // A molecule that is only stored and a conformation both fail, and the caller's value must be
    // left as it was.
    for (const auto& id : {small.stored, small.conformation}) {
        boost::any value = std::string("kept");
        EXPECT_FALSE(weight.GetPropertyValue(Object(id), value));
        EXPECT_EQ(boost::any_cast<std::string>(value), "kept");
    }
    boost::any value;
    // A null object is answered with false, and the molecule lookup beneath it with null, so
    // callers need not check first.
    EXPECT_FALSE(weight.GetPropertyValue(nullptr, value));
    EXPECT_EQ(weight.GetOnlineMolecule(nullptr), nullptr);
    EXPECT_EQ(UpdateCalls(), 0);

    // The base class supplies no calculation, so it answers false even for a loaded molecule that
    // the derived helpers accept.
    QelMoleculeIntrinsicPropertyHelper base(0x110000F);
    EXPECT_FALSE(base.GetPropertyValue(Object(small.molecule1), value));
    EXPECT_FALSE(base.Matches(L"Visible"));
}
