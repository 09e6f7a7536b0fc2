#pragma once
// MFC's memory file and archive: the byte streams through which the molecular
// library writes and reads its native object form.
//
// Stand-in decisions:
// - Exceptions are thrown by value (MFC throws pointers); every one derives
//   from CException and so from std::exception.
// - A memory file over given bytes reads and overwrites within them and
//   never grows: writing past their end throws CFileException. A growing
//   memory file starts empty and grows as it is written.
// - The archive reads and writes straight through to its file; the buffer
//   size is accepted and kept, and Flush has nothing to do.
// - Strings use MFC's length prefix: a BYTE below 0xFF; else 0xFF and a WORD
//   below 0xFFFF; else 0xFF, 0xFFFF and a DWORD. Reading checks the length
//   against the bytes left before it allocates anything.
// - A short read of a fixed-size value or a string throws CArchiveException
//   with cause endOfFile.

#include <Windows/Mfc.h>

#include <cstdint>
#include <exception>
#include <vector>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "MFC exception"; }
};

class CArchiveException : public CException {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    const char* what() const noexcept override { return "archive exception"; }
    Cause m_cause;
};

class CFileException : public CException {
public:
    const char* what() const noexcept override { return "file exception"; }
};

class CFile {
public:
    virtual ~CFile() = default;
    // Reads up to count bytes; answers how many were read.
    virtual UINT Read(void* buffer, UINT count) = 0;
    virtual void Write(const void* buffer, UINT count) = 0;
    virtual std::uint64_t GetLength() const = 0;
    virtual std::uint64_t GetPosition() const = 0;
};

class CMemFile : public CFile {
public:
    // A growing file, empty at first.
    explicit CMemFile(UINT growBytes = 1024);
    // A file over size bytes that its caller owns and keeps alive; it grows
    // only with a non-zero growBytes, and then on a copy of them.
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    std::uint64_t GetLength() const override { return length_; }
    std::uint64_t GetPosition() const override { return position_; }
    void SeekToBegin() { position_ = 0; }
    // The bytes written so far; the file is empty afterwards.
    std::vector<BYTE> Detach();

private:
    BYTE* Data() { return attached_ ? attached_ : owned_.data(); }

    BYTE* attached_ = nullptr;
    std::vector<BYTE> owned_;
    std::uint64_t length_ = 0;
    std::uint64_t position_ = 0;
    UINT growBytes_;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (mode_ & load) != 0; }
    bool IsStoring() const { return !IsLoading(); }
    CFile* GetFile() const { return file_; }
    int GetBufferSize() const { return bufferSize_; }
    // The bytes between the read position and the end of the file.
    std::uint64_t GetBytesLeft() const { return file_->GetLength() - file_->GetPosition(); }

    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush() {}
    void Close() { file_ = nullptr; }

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(const CStringA& text);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(CStringA& text);

private:
    // Reads exactly count bytes or throws endOfFile.
    void ReadExactly(void* buffer, std::uint64_t count);
    void RequireLoading() const;
    void RequireStoring() const;

    CFile* file_;
    UINT mode_;
    int bufferSize_;
};
