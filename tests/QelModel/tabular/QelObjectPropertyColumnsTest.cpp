/*
 * Checks how a column list is built from row objects and how it then answers for cells, using
 * scripted objects whose properties, flags and class type each test sets by hand. BuildColumns
 * must run first, since names, ids, types, flags and values are all looked up by a column index
 * into the list it made. A header takes its own copy of that list, while cell calls go back to the
 * object passed in and read its property at that moment. PropertyToAny is tested apart from the
 * list, because it turns property text into the typed value that a cell holds.
 */
#include "tabular/QelObjectPropertyColumns.h"

#include "ScriptedObject.h"

#include <AbstractModel/ITableSection.h>
#include <Common/Color.h>
#include <Quorin/Molecule.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

namespace {

using namespace TabularQelModel;
using QelTesting::Property;
using QelTesting::ScriptedObject;
using Quorin::ObjectProperty;
using Names = std::vector<std::wstring>;

// The class type alone decides whether a list gets the extra Structure and Index columns, so these
// two constants select the two layouts.
constexpr Quorin::ClassType NotMoleculeLike = Quorin::Residue::classType;
constexpr Quorin::ClassType MoleculeLike = Quorin::Protein::classType;
// Readable is 1 and Visible is 4, so this is the 5 that the flag tests expect for a read-only
// cell; an ordinary property gives 7.
constexpr unsigned ReadOnly = ObjectProperty::Readable | ObjectProperty::Visible;

// The whole text, 1 2 3, differs on purpose from the three field texts. A cell that showed 1
// instead of 1.5 would have been read from the wrong place.
ObjectProperty Position()
{
    return Property("Position", 5, "1 2 3", "Point3d", ReadOnly, {{"X", "1.5"}, {"Y", "-2"}, {"Z", "3e1"}});
}

// The caller owns the returned object. Each pair in the last argument is a user property's name
// and its storage flags.
std::unique_ptr<ScriptedObject> Object(Quorin::ClassType type, ObjectProperty::Array properties,
                                       std::vector<std::pair<const char*, unsigned>> user = {})
{
    auto object = std::make_unique<ScriptedObject>(type, std::move(properties));
    // The storage is set directly, so the flags are exactly those the test gave. The value 1 is a
    // filler, as the callers look only at names and flags.
    for (const auto& u : user)
        object->SetUserProperty(u.first, Quorin::DataStorage(boost::any(1), u.second));
    return object;
}

// A value as text, with its type, for comparing cells.
std::string Describe(const boost::any& value)
{
    // The pointer form of any_cast gives null unless the held type matches exactly, so a float is
    // not mistaken for a double, nor an int for a bool. The type word in the result makes a wrong
    // type fail even when the number is right. Wide text is narrowed character by character, which
    // is enough for the plain ASCII used here.
    std::ostringstream out;
    if (value.empty())
        out << "empty";
    else if (const auto* v = boost::any_cast<int>(&value))
        out << "int " << *v;
    else if (const auto* v = boost::any_cast<double>(&value))
        out << "double " << *v;
    else if (const auto* v = boost::any_cast<float>(&value))
        out << "float " << *v;
    else if (const auto* v = boost::any_cast<bool>(&value))
        out << "bool " << (*v ? "true" : "false");
    else if (const auto* v = boost::any_cast<Common::Color>(&value))
        out << "color " << std::hex << v->GetValue();
    else if (const auto* v = boost::any_cast<std::wstring>(&value))
        out << "text " << std::string(v->begin(), v->end());
    else
        out << "other";
    return out.str();
}

constexpr unsigned RW = Quorin::DataStorage::Readable | Quorin::DataStorage::Writable;

// Intrinsic columns come from one object and user columns from all of them. A property with
// several fields gives one column per field, named like Position:X, and Index goes directly after
// Name instead of at the end.
TEST(QelObjectPropertyColumnList, BuildsColumnsFromTheFirstObjectAndEveryUserProperty)
{
    const ObjectProperty name = Property("Name", 1, "x", "CString");
    ObjectProperty hidden = Property("Secret", 1, "x", "CString", ObjectProperty::Hidden);
    ObjectProperty noFields = Property("Empty", 1, "x", "CString");
    // With no fields there is nothing to make a column from, so the property is expected to vanish
    // although it is not hidden.
    noFields.SetFieldCount(0);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<ScriptedObject>> rows;
        Names columns;
    };
    // The rows are held by shared pointers because a vector copies its elements out of an
    // initializer list, which unique pointers do not allow.
    const auto row = [](std::unique_ptr<ScriptedObject> o) { return std::shared_ptr<ScriptedObject>(std::move(o)); };
    const Case cases[] = {
        {"molecule-like with Name and Position",
         {row(Object(MoleculeLike, {name, Position()}, {{"Score", RW}}))},
         {L"Structure", L"Name", L"Index", L"Position:X", L"Position:Y", L"Position:Z", L"Score"}},
        {"not molecule-like",
         {row(Object(NotMoleculeLike, {name, Position()}, {{"Score", RW}}))},
         {L"Name", L"Position:X", L"Position:Y", L"Position:Z", L"Score"}},
        {"user properties in first-seen order, letter case kept apart",
         {row(Object(NotMoleculeLike, {}, {{"Score", RW}, {"Note", RW}})),
          row(Object(NotMoleculeLike, {}, {{"note", RW}, {"Score", RW}}))},
         {L"Score", L"Note", L"note"}},
        {"a user property differing from an intrinsic one in case only",
         {row(Object(NotMoleculeLike, {name}, {{"NAME", RW}}))},
         {L"Name"}},
        {"a hidden intrinsic property still drops its user twin",
         {row(Object(NotMoleculeLike, {hidden}, {{"secret", RW}}))},
         {}},
        {"hidden user properties",
         {row(Object(NotMoleculeLike, {}, {{"Flag", RW | Quorin::DataStorage::Hidden}}))},
         {}},
        {"a property reporting no fields", {row(Object(NotMoleculeLike, {noFields}))}, {}},
    };
    for (const auto& c : cases) {
        std::vector<Quorin::Object*> objects;
        // These are borrowed pointers; the case's rows keep the objects alive while the columns
        // are built.
        for (const auto& r : c.rows)
            objects.push_back(r.get());
        QelObjectPropertyColumnList columns;
        columns.BuildColumns(objects);
        EXPECT_EQ(columns.GetDisplayNames(), c.columns) << c.what;
    }
}

TEST(QelObjectPropertyColumnList, RecordsTypesBitsAndFieldsAndAnswersOutOfRangeNeutrally)
{
    // The columns come out as Structure 0, Name 1, Index 2, Position 3 to 5 and Score 6, which are
    // the indices used below.
    auto object = Object(MoleculeLike, {Property("Name", 1, "x", "CString"), Position()},
                         {{"Score", Quorin::DataStorage::Readable}});
    auto second = Object(NotMoleculeLike, {}, {{"Score", RW}});
    QelObjectPropertyColumnList columns;
    // The leading null must be skipped, so the molecule-like object counts as the first one. The
    // second object repeats Score with wider flags and must not alter the column already recorded.
    columns.BuildColumns({nullptr, object.get(), second.get()});
    ASSERT_EQ(columns.GetColumnCount(), 7);

    QelObjectPropertyColumnData data;
    ASSERT_TRUE(columns.GetColumnData(0, data));
    EXPECT_EQ(data.GetName(), L"Structure");
    EXPECT_EQ(data.GetAccessBits(), 5);
    ASSERT_TRUE(columns.GetColumnData(4, data));
    EXPECT_EQ(data.GetDisplayName(), L"Position:Y");
    EXPECT_EQ(data.GetFieldCount(), 3);
    EXPECT_EQ(data.GetFieldIndex(), 1);
    EXPECT_EQ(data.GetPropertyType(), 5);
    EXPECT_EQ(data.GetAccessBits(), 5);
    ASSERT_TRUE(columns.GetColumnData(6, data));
    EXPECT_TRUE(data.IsUserProperty());
    // A user property has no type number of its own at column level, so -1 stands in for it.
    EXPECT_EQ(data.GetPropertyType(), -1);
    EXPECT_EQ(data.GetAccessBits(), 5) << "the first object's flags stay";

    // An index past the end returns false and does not touch the output, so data still describes
    // column 6 from the call before.
    EXPECT_FALSE(columns.GetColumnData(7, data));
    EXPECT_EQ(data.GetName(), L"Score") << "left alone";
    EXPECT_EQ(columns.GetColumnId(6), 6u);
    // An id equals its index, and 0 is also the answer for a bad index. A caller therefore can't
    // tell a bad index from column 0 by the id alone.
    EXPECT_EQ(columns.GetColumnId(7), 0u);
    EXPECT_EQ(columns.GetColumnId(-1), 0u);
    EXPECT_EQ(columns.GetDisplayName(-1), L"");

    // A list can be built again. With only null rows the seven old columns have to go, not linger.
    columns.BuildColumns({nullptr, nullptr});
    EXPECT_EQ(columns.GetColumnCount(), 0) << "every row object gone";

    const QelObjectPropertyColumnData fresh;
    EXPECT_EQ(fresh.GetDisplayName(), L"");
    EXPECT_EQ(fresh.GetFieldIndex(), -1);
    EXPECT_EQ(fresh.GetPropertyType(), -1);
}

TEST(QelObjectPropertyColumnHeader, CopiesTheListAndHandsOutSectionsAndColumns)
{
    auto object = Object(NotMoleculeLike, {Property("Name", 1, "x", "CString"), Position()}, {{"Score", RW}});
    QelObjectPropertyColumnList columns;
    columns.BuildColumns({object.get()});
    auto header = boost::make_shared<QelObjectPropertyColumnHeader>(nullptr, &columns);
    // Emptying the source list after the header is made shows that the header holds a copy; were
    // it reading through the pointer, the counts below would be 0.
    columns.BuildColumns({});

    EXPECT_EQ(header->GetColumnCount(), 5);
    EXPECT_TRUE(header->GetLabels().empty());
    EXPECT_EQ(header->GetSection(3)->GetName(), L"Position:Z");
    // With a list present, a position past the end still yields a section, only with an empty
    // name. Without a list the section itself is null, as checked at the end.
    EXPECT_EQ(header->GetSection(9)->GetName(), L"");
    EXPECT_EQ(header->GetIds(), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(header->GetId(4), 4u);
    EXPECT_EQ(header->GetId(5), 0u);
    // The stale entry 7 shows that the vector is replaced and not appended to: five columns give
    // five zeros.
    std::vector<std::uint32_t> states{7};
    header->GetStates(states);
    EXPECT_EQ(states, std::vector<std::uint32_t>(5, 0));

    auto column = header->GetColumn(4);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->GetName(), L"Score");
    EXPECT_EQ(column->GetPropertyType(), -1);
    EXPECT_TRUE(column->IsUserProperty());
    EXPECT_FALSE(column->IsFrozen());
    EXPECT_TRUE(column->IsResizable());
    column = header->GetColumn(2);
    EXPECT_EQ(column->GetPropertyName(), L"Position");
    EXPECT_EQ(column->GetFieldName(), L"Y");
    EXPECT_FALSE(header->GetColumn(5));

    // A null list is accepted and acts as a header without columns.
    auto empty = boost::make_shared<QelObjectPropertyColumnHeader>(nullptr, nullptr);
    EXPECT_EQ(empty->GetCount(), 0);
    EXPECT_FALSE(empty->GetSection(0));
    EXPECT_FALSE(empty->GetColumn(0));
}

TEST(ToUpperKey, ChangesOnlyTheAsciiSmallLetters)
{
    // The byte e9 lies outside ASCII and must pass through unchanged, whatever the locale. The z
    // right after it ends the hex escape, since z is not a hex digit.
    EXPECT_EQ(ToUpperKey("note-1 \xe9z"), "NOTE-1 \xe9Z");
}

// For type 0 the type name picks the conversion, and a name other than int, double or float falls
// back to text, as bool does here. The other types go by their number. A number must use up the
// whole text, so 12a gives an empty value, while an int beyond the range is clamped to the nearest
// limit.
TEST(PropertyToAny, ConvertsByTypeAndTypeName)
{
    struct Case {
        int type;
        const char* typeName;
        const char* text;
        int field;
        std::string expected;
    };
    // A colour is written as red, green, blue, alpha but packed with alpha on top: 255 128 0 255
    // becomes ff, ff, 80, 00. Text that can't be read as four numbers, or has something left over,
    // becomes opaque black and not an empty value.
    const Case cases[] = {
        {0, "int", "12", 0, "int 12"},
        {0, "int", "12a", 0, "empty"},
        {0, "int", "", 0, "int 0"},
        {0, "int", " 7", 0, "int 7"},
        {0, "int", "3000000000", 0, "int 2147483647"},
        {0, "int", "-3000000000", 0, "int -2147483648"},
        {0, "int", "12", 1, "empty"},
        {0, "double", "2.5", 0, "double 2.5"},
        {0, "double", "2.5", 1, "empty"},
        {0, "float", "1e300", 0, "float inf"},
        {0, "float", "-1e300", 0, "float -inf"},
        {0, "float", "3.5e38", 0, "float inf"},
        {0, "float", "0.5", 0, "float 0.5"},
        {0, "bool", "true", 0, "text true"},
        {0, "CString", "caf", 0, "text caf"},
        {2, "", "true", 0, "bool true"},
        {2, "", "maybe", 0, "bool false"},
        {3, "", "255 128 0 255", 0, "color ffff8000"},
        {3, "", "blue", 0, "color ff000000"},
        {3, "", "255 0 0 255 junk", 0, "color ff000000"},
        {3, "", " 255 0 0 255\t", 0, "color ffff0000"},
        {1, "", "text", 0, "text text"},
        {8, "", "42", 0, "text 42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(PropertyToAny(Property("P", c.type, c.text, c.typeName), c.field)), c.expected)
            << c.type << " " << c.typeName << " '" << c.text << "' field " << c.field;

    // Types 5 and 6 are read field by field as doubles, so 3e1 becomes 30. A field index equal to
    // the field count gives an empty value.
    const ObjectProperty point = Position();
    const ObjectProperty plane = Property("Q", 6, "", "", ReadOnly, {{"U", "4"}, {"V", "x"}});
    EXPECT_EQ(Describe(PropertyToAny(point, 0)), "double 1.5");
    EXPECT_EQ(Describe(PropertyToAny(point, 1)), "double -2");
    EXPECT_EQ(Describe(PropertyToAny(point, 2)), "double 30");
    EXPECT_EQ(Describe(PropertyToAny(point, 3)), "empty");
    EXPECT_EQ(Describe(PropertyToAny(plane, 0)), "double 4");
    EXPECT_EQ(Describe(PropertyToAny(plane, 1)), "empty") << "not a number";
    EXPECT_EQ(Describe(PropertyToAny(plane, 2)), "empty");
}

// The largest float is 0x1.fffffep+127, and the midpoint between it and 2 to the power 128 is
// 0x1.ffffffp+127. Values below the midpoint must come back as the largest float, so a plain
// comparison with that float would send some of them to infinity wrongly.
TEST(PropertyToAny, NarrowsAFloatUnlessItRoundsPastTheLargestFloat)
{
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // A number written with the digits that read back as the same float.
    const auto text = [](double value) {
        // Nine digits turn the largest float into 3.40282347e+38, which as a double is slightly
        // above that float yet below the midpoint, so it tests the rounding too. The classic
        // locale keeps the decimal point a point.
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::setprecision(std::numeric_limits<float>::max_digits10) << value;
        return out.str();
    };
    const struct {
        std::string text;
        float expected;
    } cases[] = {
        {text(largest), largest},
        {text(-largest), -largest},
        {"0x1.fffffefffffffp+127", largest}, // just short of halfway to the next power of two
        {"0x1.ffffffp+127", infinity},       // halfway rounds up
        {"-0x1.ffffffp+127", -infinity},
        {"3.5e38", infinity},
        {"1e300", infinity},
        {"-1e300", -infinity},
    };
    for (const auto& c : cases) {
        const auto value = PropertyToAny(Property("P", 0, c.text.c_str(), "float"), 0);
        // Checking the type through the pointer form first keeps the next line from throwing when
        // the value is empty or of another type.
        ASSERT_TRUE(boost::any_cast<float>(&value)) << c.text;
        EXPECT_EQ(boost::any_cast<float>(value), c.expected) << c.text;
    }
}

struct CellFixture : testing::Test {
    // A residue-like parent with an unlabelled child, and a molecule-like
    // object that is not a molecule.
    std::unique_ptr<ScriptedObject> parent = Object(NotMoleculeLike, {Property("Name", 1, "", "CString")});
    // The parent owns the child, so this reference holds only while the parent lives. The parent
    // must be declared first because members are initialized in order. The cast is valid since the
    // object just added is a ScriptedObject.
    ScriptedObject& child = static_cast<ScriptedObject&>(*parent->AddChild(Object(
        NotMoleculeLike, {Property("Name", 1, "", "CString"), Position(),
                          Property("Hidden", 0, "5", "int", ObjectProperty::Hidden | ObjectProperty::Readable)})));
    // Its class type claims a protein, but the object is a ScriptedObject. Its Molecular Weight
    // carries Visible alone, so a readable flag seen later can't come from the property.
    std::unique_ptr<ScriptedObject> pretender =
        Object(MoleculeLike, {Property("Name", 1, "p", "CString"),
                              Property("Molecular Weight", 0, "1.5", "double", ObjectProperty::Visible)});

    QelObjectPropertyColumnList ColumnsOf(Quorin::Object& object)
    {
        QelObjectPropertyColumnList columns;
        columns.BuildColumns({&object});
        return columns;
    }
};

TEST_F(CellFixture, SpecialColumnsNameIndexParentAndStructure)
{
    parent->SetLabel("Chain A");
    // As a user property, Index becomes the last column here. On a molecule-like object a column
    // of that name holds the row number instead.
    child.SetUserPropertyValue("Index", boost::any(std::string("mine")));
    auto columns = ColumnsOf(child);
    ASSERT_EQ(columns.GetDisplayNames(), (Names{L"Name", L"Position:X", L"Position:Y", L"Position:Z", L"Index"}));
    // The Name is empty, so the cell falls back to the class name in angle brackets.
    EXPECT_EQ(Describe(columns.GetCellValue(&child, 0, 0)), "text <Residue>");
    EXPECT_EQ(Describe(columns.GetCellValue(&child, 0, 2)), "double -2");
    EXPECT_EQ(Describe(columns.GetCellValue(&child, 0, 4)), "text mine") << "a user Index outside molecules";
    EXPECT_EQ(Describe(columns.GetCellValue(nullptr, 0, 0)), "empty");
    EXPECT_EQ(Describe(columns.GetCellValue(&child, 0, 5)), "empty");

    // Both objects get the property because the Parent column is read for each of them below.
    parent->properties.push_back(Property("Parent", 1, "", "CString"));
    child.properties.push_back(Property("Parent", 1, "", "CString"));
    auto withParent = ColumnsOf(child);
    // Parent is the last intrinsic property and the user's Index follows it, so of six columns it
    // is number 4.
    const int parentColumn = withParent.GetColumnCount() - 2;
    EXPECT_EQ(Describe(withParent.GetCellValue(&child, 0, parentColumn)), "text Chain A");
    EXPECT_EQ(Describe(withParent.GetCellValue(parent.get(), 0, parentColumn)), "text <No parent>");
    // Once the label is gone, the parent is shown by its class name, in the same form as an
    // unnamed object.
    parent->SetLabel("");
    EXPECT_EQ(Describe(withParent.GetCellValue(&child, 0, parentColumn)), "text <Residue>");

    auto molecular = ColumnsOf(*pretender);
    ASSERT_EQ(molecular.GetDisplayNames(), (Names{L"Structure", L"Name", L"Index", L"Molecular Weight"}));
    // The row passed in counts from zero and the Index cell from one, so row 11 shows 12.
    EXPECT_EQ(Describe(molecular.GetCellValue(pretender.get(), 11, 2)), "int 12");
    EXPECT_EQ(Describe(molecular.GetCellValue(pretender.get(), 0, 0)), "text No molecule")
        << "claims the class without being a molecule";
}

// Type and flags are looked up on the object at hand. A missing object gives type -1, and a column
// past the end gives flags 0.
TEST_F(CellFixture, TypesAndFlagsComeFromTheProperty)
{
    auto columns = ColumnsOf(child);
    EXPECT_EQ(columns.GetCellType(&child, 1), 5);
    EXPECT_EQ(columns.GetCellFlags(&child, 1), 5u) << "read-only point";
    EXPECT_EQ(columns.GetCellFlags(&child, 0), 7u);
    EXPECT_EQ(columns.GetCellType(nullptr, 0), -1);
    EXPECT_EQ(columns.GetCellFlags(&child, 9), 0u);

    auto molecular = ColumnsOf(*pretender);
    // The property's own flags are 4, so the 5 comes from a rule for this name on molecule-like
    // objects. The same property on a residue keeps its 4.
    EXPECT_EQ(molecular.GetCellFlags(pretender.get(), 3), 5u) << "Molecular Weight on a molecule-like object";
    EXPECT_EQ(molecular.GetCellType(pretender.get(), 0), -1) << "no property named Structure";
    auto plain = Object(NotMoleculeLike, {Property("Molecular Weight", 0, "1.5", "double", ObjectProperty::Visible)});
    auto plainColumns = ColumnsOf(*plain);
    EXPECT_EQ(plainColumns.GetCellFlags(plain.get(), 0), 4u) << "the property's own flags elsewhere";
}

TEST_F(CellFixture, AHiddenPropertyHasNoValueYetItsOwnFlags)
{
    // The column list is built from another object that shows the property.
    auto shown = Object(NotMoleculeLike, {Property("Hidden", 0, "5", "int", ReadOnly)});
    QelObjectPropertyColumnList columns;
    columns.BuildColumns({shown.get()});
    EXPECT_EQ(Describe(columns.GetCellValue(shown.get(), 0, 0)), "int 5");
    EXPECT_EQ(Describe(columns.GetCellValue(&child, 0, 0)), "empty");
    // Hiding takes away the value but not the readable bit, so flags of 1 do not promise that a
    // cell has a value.
    EXPECT_EQ(columns.GetCellFlags(&child, 0), 1u);
}

TEST(CommonClassNameOfObject, NamesTheClassOrNothing)
{
    Quorin::Residue residue;
    EXPECT_EQ(CommonClassNameOfObject(&residue), "Residue");
    EXPECT_EQ(CommonClassNameOfObject(nullptr), "");
    // No class is known for type 999, so the name is empty, the same answer as for a null object.
    ScriptedObject unknown(999, {});
    EXPECT_EQ(CommonClassNameOfObject(&unknown), "");
}

} // namespace
