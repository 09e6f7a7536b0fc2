/*
 * Checks the small value types beneath the model: table identifiers packed into one 32-bit value,
 * object identifiers, the list that holds them, and a fixed-size byte buffer. The list tests move
 * from bounds, search and copying to aliasing, where source and target share one vector, and then
 * to the byte format. The serialiser tests write a list, inspect or damage the bytes, and read
 * them into another list. Three constant identifiers are shared; lists and buffers are built
 * afresh inside the tests, so no test depends on another.
 */
#include <QelModel/DataBuffer.h>
#include <QelModel/ObjectIdVector.h>

#include <gtest/gtest.h>

#include <sstream>

#include <vector>

namespace {

using AbstractModel::ObjectId;
using AbstractModel::TableIdentifier;
using List = Common::StdVector<ObjectId>;

// The fields are model, class type and key. a and b differ in the key alone, so comparing them
// isolates the key; c has the key's top bit set, which is what IsOfflineable answers to.
const ObjectId a{1, 2, 3}, b{1, 2, 4}, c{5, 6, 0x80000007};

TEST(TableIdentifier, IsValidWhenExactlyOneHalfIsSet)
{
    // The high half is the upper 16 bits and the low half the lower 16. Both zero names nothing
    // and both set is ambiguous, so neither counts as valid.
    EXPECT_FALSE(TableIdentifier(0x00000000).IsValid());
    EXPECT_TRUE(TableIdentifier(0x00010000).IsValid());
    EXPECT_TRUE(TableIdentifier(0x00000005).IsValid());
    EXPECT_FALSE(TableIdentifier(0x00010005).IsValid());
    // The data table number goes into the high half: 1 shifted up by 16 bits is 0x10000.
    EXPECT_EQ(TableIdentifier::ForDataTable(1).GetValue(), 0x10000u);
    EXPECT_EQ(TableIdentifier(0x00070005).GetHigh(), 7);
    EXPECT_EQ(TableIdentifier(0x00070005).GetLow(), 5);
}

TEST(TableIdentifier, StreamsAsLowColonHighInUnsignedDecimal)
{
    // The low half is printed first, so 0x00050000 gives "0:5". The values with a half of 0xFFFF
    // would show -1 if the halves were printed as signed numbers. Spelling out the type of the
    // first pair fixes the element type for the others.
    for (const auto& [value, text] : {std::pair<std::uint32_t, const char*>{0, "0:0"}, {0x00050000, "0:5"},
                                      {0x0000FFFF, "65535:0"}, {0xFFFF0002, "2:65535"}}) {
        std::ostringstream out;
        out << TableIdentifier(value);
        EXPECT_EQ(out.str(), text) << value;
    }
}

TEST(ObjectId, EqualityAndOrderUseEveryField)
{
    EXPECT_EQ(a, (ObjectId{1, 2, 3}));
    // This pair differs in the class type alone and the next in the model alone, so equality
    // cannot skip either field.
    EXPECT_NE(a, (ObjectId{1, 3, 3}));
    EXPECT_NE(a, (ObjectId{2, 2, 3}));
    EXPECT_TRUE(a < b);                            // key first
    EXPECT_TRUE((ObjectId{9, 9, 3}) < b);          // whatever the type word
    // With key and class type equal, the model still decides; otherwise two unequal identifiers
    // would count as equivalent in a sorted container.
    EXPECT_TRUE((ObjectId{1, 2, 3}) < (ObjectId{2, 2, 3}));
    EXPECT_TRUE(ObjectId().IsNull());
    EXPECT_TRUE(c.IsOfflineable());
    EXPECT_FALSE(a.IsOfflineable());
}

TEST(ObjectIdList, EraseChecksItsBoundsWithoutWrapping)
{
    List list(std::vector<ObjectId>{a, b});
    // Index 2 equals the size, so there is nothing to erase there, even for a count of 1.
    EXPECT_FALSE(list.Erase(2, 1));
    EXPECT_FALSE(list.Erase(1, 0xFFFFFFFFu)); // 1 + count wraps on 32 bits
    EXPECT_EQ(list.GetSize(), 2u);
    EXPECT_TRUE(list.Erase(1, 1));
    EXPECT_EQ(list.Items(), std::vector<ObjectId>{a});
}

TEST(ObjectIdList, FindsFirstAndLastFromAPosition)
{
    List list(std::vector<ObjectId>{a, b, a});
    // The search includes its start position: from 0 it finds the first a, from 1 the one at index
    // 2. Starting at the size, 3, is allowed and finds nothing.
    EXPECT_EQ(list.Find(a, 0), 0);
    EXPECT_EQ(list.Find(a, 1), 2);
    EXPECT_EQ(list.Find(a, 3), -1);
    EXPECT_EQ(list.Find(c, 0), -1);
    EXPECT_EQ(list.FindLast(a, 0), 2);
    // The position is a lower bound for FindLast too, not the place where a backward search
    // begins: b sits at index 1, before 2, and is not found.
    EXPECT_EQ(list.FindLast(b, 2), -1);
}

TEST(ObjectIdList, CopyToReplacesTheTarget)
{
    List list(std::vector<ObjectId>{a, b, c});
    std::vector<ObjectId> target{c, c, c, c};
    // The count is a maximum, so a huge value copies the whole list. The target shrinks from four
    // elements to three, which shows that old content does not survive behind the copy.
    list.CopyTo(target, 0xFFFFFFFFu);
    EXPECT_EQ(target, (std::vector<ObjectId>{a, b, c}));
    list.CopyTo(target, 2);
    EXPECT_EQ(target, (std::vector<ObjectId>{a, b}));
    list.CopyTo(target, 0);
    EXPECT_TRUE(target.empty());
}

TEST(ObjectIdList, InsertsAppendsAssignsAndResizes)
{
    List list;
    EXPECT_TRUE(list.Append(a));
    EXPECT_TRUE(list.AppendVector({c}));
    // Inserting at 1 goes before the element already there, turning {a, c} into {a, b, c}.
    EXPECT_TRUE(list.Insert(1, b));
    List other(std::vector<ObjectId>{c});
    EXPECT_TRUE(other.InsertList(0, list));
    EXPECT_EQ(other.Items(), (std::vector<ObjectId>{a, b, c, c}));

    list.Assign(list); // to itself: keeps its content
    EXPECT_EQ(list.Items(), (std::vector<ObjectId>{a, b, c}));
    list.Assign(List(std::vector<ObjectId>{b}));
    EXPECT_EQ(list.Items(), std::vector<ObjectId>{b});

    // Growing keeps the existing b and fills just the two new places with the given value.
    list.Resize(3, c);
    EXPECT_EQ(list.Items(), (std::vector<ObjectId>{b, c, c}));
    list.SetAt(0, a);
    EXPECT_EQ(list.GetAt(0), a);
    list.Clear();
    EXPECT_EQ(list.GetSize(), 0u);
}

TEST(ObjectIdList, AdapterActsOnTheCallersVector)
{
    std::vector<ObjectId> owned{a};
    Common::StdVectorAdapter<ObjectId> adapter(owned);
    adapter.Append(b);
    EXPECT_EQ(owned, (std::vector<ObjectId>{a, b}));
}

TEST(ObjectIdList, AssignBetweenTwoAdaptersOverOneVectorKeepsIt)
{
    std::vector<ObjectId> owned{a, b, c};
    Common::StdVectorAdapter<ObjectId> first(owned), second(owned);
    // The two adapters are different objects, so comparing their addresses does not reveal that
    // they share a vector. Clearing the target before copying would empty the source as well.
    first.Assign(second);
    EXPECT_EQ(owned, (std::vector<ObjectId>{a, b, c}));
    // An adapter over a list's own vector, as the other way round.
    List list(std::vector<ObjectId>{c, a});
    Common::StdVectorAdapter<ObjectId> view(list.Items());
    list.Assign(view);
    EXPECT_EQ(list.Items(), (std::vector<ObjectId>{c, a}));
}

TEST(ObjectIdList, SerialisesFieldsLittleEndianAndReadsBack)
{
    List three(std::vector<ObjectId>{a, b, c});
    Common::PlatformNeutralSerializer out;
    EXPECT_TRUE(three.Write(out));
    const auto& bytes = out.GetBytes();
    // Four bytes of element size, eight of count, then eight for each of the three identifiers: 36
    // in total. The assertion stops the test before it takes the last eight bytes of a shorter
    // buffer.
    ASSERT_EQ(bytes.size(), 4u + 8u + 3 * 8u);
    // The third identifier: model 5, class type 6, key 0x80000007.
    const std::vector<std::uint8_t> third(bytes.end() - 8, bytes.end());
    EXPECT_EQ(third, (std::vector<std::uint8_t>{5, 0, 6, 0, 7, 0, 0, 0x80}));

    // The target starts longer than the stored list, so leftovers would show if reading did not
    // replace everything.
    List five(std::vector<ObjectId>{c, c, c, c, c});
    Common::PlatformNeutralSerializer in(bytes);
    EXPECT_TRUE(five.Read(in));
    EXPECT_EQ(five.Items(), (std::vector<ObjectId>{a, b, c}));
}

TEST(ObjectIdList, RejectedReadsLeaveTheListUnchanged)
{
    List three(std::vector<ObjectId>{a, b, c});
    Common::PlatformNeutralSerializer out;
    three.Write(out);
    const auto whole = out.GetBytes();

    // The count still says three, which needs 24 bytes after the header, but 23 remain.
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 1);
    auto wrongElementSize = whole;
    wrongElementSize[0] = 4;
    auto lyingCount = whole;
    lyingCount[4] = 200; // more identifiers than bytes follow
    auto hugeCount = whole;
    // Byte 11 is the most significant byte of the little-endian count, so the count becomes
    // enormous, and negative if taken as signed.
    hugeCount[11] = 0xFF;

    for (const auto& bytes : {truncated, wrongElementSize, lyingCount, hugeCount, std::vector<std::uint8_t>{}}) {
        // The target holds one element beforehand, so a read that clears or fills it before
        // failing is noticed.
        List target(std::vector<ObjectId>{a});
        Common::PlatformNeutralSerializer in(bytes);
        EXPECT_FALSE(target.Read(in));
        EXPECT_EQ(target.Items(), std::vector<ObjectId>{a});
    }
}

TEST(DataBuffer, CopiesAtMostItsSizeAndZeroFillsTheRest)
{
    const std::uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The arguments are the buffer's size, the source and the source's length; the smaller of the
    // two lengths is copied.
    Common::DataBuffer four(4, ten, 10);
    EXPECT_EQ(four.Bytes(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    Common::DataBuffer padded(10, ten, 4);
    EXPECT_EQ(padded.Bytes(), (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
    Common::DataBuffer empty(0, ten, 10);
    EXPECT_EQ(empty.GetByteCount(), 0u);
    // A null source is accepted even with a length of 3, and the buffer is then all zeros.
    Common::DataBuffer zeros(3, nullptr, 3);
    EXPECT_EQ(zeros.Bytes(), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(*padded.GetData(3), 4);
}

} // namespace
