// MFC's memory file and archive: the string form, short reads and lying
// lengths.

#include <Windows/Archive.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> Stored(const CStringA& text)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << text;
    // Detached while the archive is still open, so the stored bytes must reach the file without a
    // Close or Flush.
    return file.Detach();
}

CStringA Loaded(std::vector<BYTE> bytes)
{
    // The file works on the caller's buffer through a pointer that is not const, hence the
    // parameter taken by value.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    CStringA text;
    archive >> text;
    return text;
}

CArchiveException::Cause LoadFailure(std::vector<BYTE> bytes)
{
    try {
        Loaded(std::move(bytes));
    } catch (const CArchiveException& exception) {
        return exception.m_cause;
    }
    // Reached when loading succeeds, so a missing exception shows as a wrong cause.
    return CArchiveException::none;
}

TEST(Archive, StringsCarryMfcsLengthPrefix)
{
    struct Case {
        std::size_t length;
        std::vector<BYTE> prefix;
    };
    // Lengths up to 254 take one byte. From 255 on, 0xFF precedes a 16-bit length, and from 65535
    // on, three 0xFF bytes precede a 32-bit one, low byte first: 70000 is 0x00011170, stored as 70
    // 11 01 00.
    const Case cases[] = {
        {0, {0}},
        {254, {254}},
        {255, {0xFF, 0xFF, 0x00}},
        {65534, {0xFF, 0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        const CStringA text(std::string(c.length, 'a'));
        const auto bytes = Stored(text);
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(Loaded(bytes), text) << c.length;
    }
}

TEST(Archive, ShortAndLyingInputThrowsEndOfFile)
{
    // In turn: no prefix at all, three characters promised and two given, a 16-bit length cut in
    // half, and a length of 0xFFFFFFF0 with one character behind it.
    const std::vector<std::vector<BYTE>> malformed = {
        {},
        {3, 'a', 'b'},
        {0xFF, 0x10},
        {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'},
    };
    for (const auto& bytes : malformed)
        EXPECT_EQ(LoadFailure(bytes), CArchiveException::endOfFile) << bytes.size() << " bytes";
}

TEST(Archive, NumbersAreLittleEndianAndDirectionIsChecked)
{
    CMemFile file;
    CArchive store(&file, CArchive::store);
    store << WORD(0x1234) << DWORD(0xA1B2C3D4);
    auto bytes = file.Detach();
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));
    BYTE value = 0;
    EXPECT_THROW(store >> value, CArchiveException);

    CMemFile over(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive load(&over, CArchive::load);
    WORD word = 0;
    DWORD dword = 0;
    load >> word >> dword;
    EXPECT_EQ(word, 0x1234);
    EXPECT_EQ(dword, 0xA1B2C3D4u);
    EXPECT_EQ(load.GetBytesLeft(), 0u);
    EXPECT_THROW(load << BYTE(1), CArchiveException);
}

TEST(Archive, AFileOverGivenBytesNeverGrows)
{
    std::vector<BYTE> bytes(2);
    CMemFile file(bytes.data(), 2);
    file.Write("ab", 2);
    EXPECT_EQ(bytes, (std::vector<BYTE>{'a', 'b'}));
    // The first write filled both bytes, so one more would need a larger buffer, which the file
    // does not own.
    EXPECT_THROW(file.Write("c", 1), CFileException);
}

} // namespace
