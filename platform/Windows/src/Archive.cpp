// MFC's memory file and archive over plain bytes, little-endian as on Windows.
#include <Windows/Archive.h>

#include <algorithm>
#include <cstring>
#include <string>

// Zero becomes 1024 because Write takes a growBytes_ of 0 to mean a file of fixed size.
CMemFile::CMemFile(UINT growBytes) : growBytes_(growBytes == 0 ? 1024 : growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes)
    : attached_(buffer), length_(size), growBytes_(growBytes) {}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Near the end the count is cut short: with length 10 and position 8, a request for 5 bytes
    // gives 2.
    const auto available = static_cast<UINT>(std::min<std::uint64_t>(count, length_ - position_));
    if (available != 0)
        std::memcpy(buffer, Data() + position_, available);
    position_ += available;
    return available;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    const std::uint64_t end = position_ + count;
    if (end > length_) {
        // Thrown before anything changes, so a refused write leaves the bytes and the position as
        // they were.
        if (growBytes_ == 0)
            throw CFileException();
        // From the first growth on, writes go to the copy and the caller's buffer no longer
        // changes.
        if (attached_) {
            owned_.assign(attached_, attached_ + length_);
            attached_ = nullptr;
        }
        // The vector's size is the room and length_ the file's end. With 1024 as the step, writing
        // 10 bytes makes room for 1024; writing 2000 more needs 2010 and makes room for 2048.
        if (end > owned_.size())
            owned_.resize(std::max<std::uint64_t>(end, owned_.size() + growBytes_));
        length_ = end;
    }
    if (count != 0)
        std::memcpy(Data() + position_, buffer, count);
    position_ = end;
}

std::vector<BYTE> CMemFile::Detach()
{
    // Copies up to length_, leaving out the spare room.
    std::vector<BYTE> bytes(Data(), Data() + length_);
    attached_ = nullptr;
    owned_.clear();
    length_ = position_ = 0;
    return bytes;
}

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : file_(file), mode_(mode), bufferSize_(bufferSize) {}

// Close sets the file to null, so a closed archive fails here too.
void CArchive::RequireLoading() const
{
    if (!IsLoading() || !file_)
        throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const
{
    if (!IsStoring() || !file_)
        throw CArchiveException(CArchiveException::readOnly);
}

UINT CArchive::Read(void* buffer, UINT count)
{
    RequireLoading();
    return file_->Read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count)
{
    RequireStoring();
    file_->Write(buffer, count);
}

void CArchive::ReadExactly(void* buffer, std::uint64_t count)
{
    // Has to come first, since GetBytesLeft uses the file pointer.
    RequireLoading();
    if (count > GetBytesLeft() || file_->Read(buffer, static_cast<UINT>(count)) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

namespace {

// Shifts put the lowest byte first whatever the host's byte order: the WORD 0x1234 is written as
// 34 12.
template <class Number>
void WriteNumber(CArchive& archive, Number value)
{
    BYTE bytes[sizeof(Number)];
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    archive.Write(bytes, sizeof bytes);
}

// Number cannot be deduced from the array's size, so callers name it.
template <class Number>
Number DecodeNumber(const BYTE (&bytes)[sizeof(Number)])
{
    Number value = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        value = static_cast<Number>(value | Number(bytes[i]) << (8 * i));
    return value;
}

} // namespace

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    WriteNumber(*this, value);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    WriteNumber(*this, value);
    return *this;
}

CArchive& CArchive::operator<<(const CStringA& text)
{
    // Length 254 is written as FE, 255 as FF FF 00, and 65535 as FF FF FF FF FF 00 00; the marker
    // values themselves always take the next longer form.
    const auto length = static_cast<DWORD>(text.GetLength());
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFF) {
        *this << BYTE(0xFF) << static_cast<WORD>(length);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << length;
    }
    // The terminating zero is not written.
    Write(text.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    ReadExactly(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE bytes[2];
    ReadExactly(bytes, sizeof bytes);
    value = DecodeNumber<WORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    BYTE bytes[4];
    ReadExactly(bytes, sizeof bytes);
    value = DecodeNumber<DWORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(CStringA& text)
{
    BYTE shortLength = 0;
    *this >> shortLength;
    DWORD length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength = 0;
        *this >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFF)
            *this >> length;
    }
    if (length > GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    std::string bytes(length, '\0');
    ReadExactly(bytes.data(), length);
    // Assigned last, so a failed read leaves the caller's text unchanged.
    text = CStringA(bytes);
    return *this;
}
