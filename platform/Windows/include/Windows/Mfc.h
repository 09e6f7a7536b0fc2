#pragma once
// The narrow MFC string at the molecular library's interfaces: a byte string
// that converts to and from C strings.
//
// Stand-in decisions: it holds a std::string, so it may carry bytes of any
// value; MakeLower lower-cases ASCII letters only, as MFC does in the "C" locale.

#include <algorithm>
#include <string>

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
