/*
 * Checks that a registered property name is C followed by the plain decimal index, for edge values
 * as well as under a global locale that groups digits, and that many threads can format names at
 * once.
 */
#include <QelModel/RegisteredPropertyName.h>

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <thread>
#include <vector>

namespace {

using QelModel::RegisteredPropertyName;

// Groups digits in threes, as many national locales do.
struct GroupingPunctuation : std::numpunct<wchar_t> {
    wchar_t do_thousands_sep() const override { return L','; }
    // The byte value 3 is a group size, not the character '3', and the last size repeats, so a
    // stream with this facet writes 123456 as 123,456.
    std::string do_grouping() const override { return "\3"; }
};

TEST(RegisteredPropertyName, IsCAndTheDecimalIndexWhateverTheGlobalLocale)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {1, L"C1"}, {15, L"C15"}, {0, L"C0"}, {-1, L"C-1"}, {123456, L"C123456"}, {-2147483647 - 1, L"C-2147483648"},
    };
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(RegisteredPropertyName(index), expected);

    // A thread that starts under a grouping global locale makes its stream then.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunctuation));
    std::wstring formatted;
    std::thread([&] { formatted = RegisteredPropertyName(123456); }).join();
    std::locale::global(previous);
    EXPECT_EQ(formatted, L"C123456");
}

TEST(RegisteredPropertyName, FormatsOnManyThreadsAtOnce)
{
    constexpr int threadCount = 8;
    constexpr int namesPerThread = 2000;
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < namesPerThread; ++i) {
                // Each thread formats its own range, thread 1 starting at index 2000, and counts
                // only in its own element, so the counters need no lock.
                const int index = t * namesPerThread + i;
                if (RegisteredPropertyName(index) != L"C" + std::to_wstring(index))
                    ++mismatches[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(threadCount, 0));
}

} // namespace
