/*
 * Checks signal delivery and the lifetime rules between signals and receivers. Receiver logs each
 * value it is sent, so the tests compare whole sequences and notice a missing, repeated or late
 * delivery. Connections are ended by the signal, by the receiver's destruction, and from inside a
 * running slot.
 */
#include <sigslot.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Receiver : sigslot::has_slots<> {
    std::vector<int> received;
    sigslot::signal1<int>* disconnectFrom = nullptr;

    void OnValue(int value)
    {
        // Recorded before disconnecting, so the value being delivered still counts.
        received.push_back(value);
        if (disconnectFrom)
            disconnectFrom->disconnect(this);
    }
};

TEST(Sigslot, DeliversToEveryConnectedReceiverInOrder)
{
    sigslot::signal1<int> signal;
    Receiver first, second;
    signal.connect(&first, &Receiver::OnValue);
    signal.connect(&second, &Receiver::OnValue);
    signal(7);
    signal.emit(8);
    EXPECT_EQ(first.received, (std::vector<int>{7, 8}));
    EXPECT_EQ(second.received, (std::vector<int>{7, 8}));
}

TEST(Sigslot, ConnectionEndsFromEitherSide)
{
    Receiver kept;
    {
        auto signal = std::make_unique<sigslot::signal1<int>>();
        auto gone = std::make_unique<Receiver>();
        signal->connect(gone.get(), &Receiver::OnValue);
        signal->connect(&kept, &Receiver::OnValue);
        // Destroying the receiver first must remove its connection, or the next emission would
        // call a dead object.
        gone.reset();
        EXPECT_EQ(signal->slot_count(), 1u);
        (*signal)(1);
        signal->disconnect(&kept);
        (*signal)(2);
    }
    // The signal has gone: the receiver's record of it must be harmless.
    kept.disconnect_all();
    // The 2 is absent because it was emitted after kept was disconnected.
    EXPECT_EQ(kept.received, (std::vector<int>{1}));
}

TEST(Sigslot, SlotMayDisconnectItselfDuringEmission)
{
    sigslot::signal1<int> signal;
    Receiver leaving, staying;
    leaving.disconnectFrom = &signal;
    signal.connect(&leaving, &Receiver::OnValue);
    signal.connect(&staying, &Receiver::OnValue);
    signal(1);
    signal(2);
    EXPECT_EQ(leaving.received, (std::vector<int>{1}));
    EXPECT_EQ(staying.received, (std::vector<int>{1, 2}));
}

TEST(Sigslot, FourArgumentSignalPassesEveryArgument)
{
    struct Four : sigslot::has_slots<> {
        int sum = 0;
        void On(int a, const int& b, unsigned c, bool d) { sum = a + b + int(c) + (d ? 1000 : 0); }
    } four;
    sigslot::signal4<int, const int&, unsigned, bool> signal;
    signal.connect(&four, &Four::On);
    signal(1, 20, 300u, true);
    // Each argument fills its own decimal place, 1 + 20 + 300 + 1000, so a lost or swapped one
    // changes the sum.
    EXPECT_EQ(four.sum, 1321);
}

} // namespace
