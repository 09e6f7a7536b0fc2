#pragma once
// The MFC types at the molecular library's interfaces: the narrow string, the
// growable array and the object base.
//
// Stand-in decisions: it holds a std::string, so it may carry bytes of any
// value; MakeLower lower-cases ASCII letters only, as MFC does in the "C" locale.

#include <algorithm>
#include <string>
#include <vector>

class CStringA {
public:
    CStringA() = default;
    CStringA(const char* text) : text_(text != nullptr ? text : "") {}
    CStringA(const std::string& text) : text_(text) {}

    operator const char*() const { return text_.c_str(); }
    const char* GetString() const { return text_.c_str(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }

    CStringA& MakeLower()
    {
        std::transform(text_.begin(), text_.end(), text_.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return *this;
    }

    // Both C-string forms are spelled out so that a comparison with a literal
    // does not become a comparison of pointers.
    friend bool operator==(const CStringA& a, const CStringA& b) { return a.text_ == b.text_; }
    friend bool operator==(const CStringA& a, const char* b) { return a.text_ == CStringA(b).text_; }
    friend bool operator==(const char* a, const CStringA& b) { return b == a; }
    friend bool operator!=(const CStringA& a, const CStringA& b) { return !(a == b); }
    friend bool operator!=(const CStringA& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CStringA& b) { return !(b == a); }

private:
    std::string text_;
};

// A growable array; indices must be in range.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return items_.empty(); }
    int Add(ARG_TYPE item)
    {
        items_.push_back(item);
        return GetSize() - 1;
    }
    const TYPE& GetAt(int index) const { return items_[index]; }
    TYPE& operator[](int index) { return items_[index]; }
    const TYPE& operator[](int index) const { return items_[index]; }
    void SetSize(int size) { items_.resize(size); }
    void RemoveAll() { items_.clear(); }
    const TYPE* GetData() const { return items_.data(); }

private:
    std::vector<TYPE> items_;
};

class CArchive;

// The base of serialisable library objects.
class CObject {
public:
    virtual ~CObject() = default;
    virtual void Serialize(CArchive&) {}
    virtual void AssertValid() const {}
};
