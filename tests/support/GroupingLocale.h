#pragma once
// A process locale that groups digits by three with '.', made of custom
// facets so that no installed locale is needed.

#include <locale>
#include <string>

namespace QelTesting {

// Makes the grouping locale global while it lives.
class GlobalGroupingLocale {
public:
    GlobalGroupingLocale()
        : previous_(std::locale::global(std::locale(std::locale(std::locale::classic(), new Grouping), new WideGrouping)))
    {
    }
    ~GlobalGroupingLocale() { std::locale::global(previous_); }
    GlobalGroupingLocale(const GlobalGroupingLocale&) = delete;
    GlobalGroupingLocale& operator=(const GlobalGroupingLocale&) = delete;

private:
    struct Grouping : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    struct WideGrouping : std::numpunct<wchar_t> {
        wchar_t do_thousands_sep() const override { return L'.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale previous_;
};

} // namespace QelTesting
