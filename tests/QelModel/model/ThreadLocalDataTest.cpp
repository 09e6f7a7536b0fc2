// The per-thread holder: one object per thread, and none once the holder is
// gone, as for a module static asked from an exit-time destructor that runs
// after the holder's own.

#include "ThreadLocalData.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>

namespace {

struct WordCreator {
    boost::shared_ptr<std::string> operator()() const { return boost::shared_ptr<std::string>(new std::string("word")); }
};

using Holder = Common::ThreadLocalData<std::string, WordCreator>;

// The holder's storage outlives the holder, as a static's does at exit. The
// steps are kept out of line so that each sees only the memory, as the later
// destructors do.
alignas(Holder) unsigned char storage[sizeof(Holder)];

[[gnu::noinline]] Holder* MakeHolder() { return new (storage) Holder; }
[[gnu::noinline]] void DestroyHolder(Holder* holder) { holder->~Holder(); }
[[gnu::noinline]] boost::shared_ptr<std::string> Ask(Holder* holder, bool create) { return holder->Get(create); }

TEST(ThreadLocalData, EachThreadHasItsOwnObjectAndNoneOnceTheHolderIsGone)
{
    auto* holder = MakeHolder();
    EXPECT_FALSE(Ask(holder, false));
    const auto mine = Ask(holder, true);
    ASSERT_TRUE(mine);
    EXPECT_EQ(Ask(holder, false), mine);
    boost::shared_ptr<std::string> theirs;
    std::thread([&] { theirs = Ask(holder, true); }).join();
    ASSERT_TRUE(theirs);
    EXPECT_NE(theirs, mine);

    DestroyHolder(holder);
    EXPECT_FALSE(Ask(holder, false));
    EXPECT_FALSE(Ask(holder, true));
    EXPECT_EQ(*mine, "word"); // the caller's copy is its own
}

} // namespace
