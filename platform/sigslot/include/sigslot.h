// A small signal and slot library with the interface of the single-header
// sigslot library: signals of zero to four arguments that connect member
// functions of objects deriving from has_slots, delivered synchronously.
//
// Boost.Signals2 carries the connections. A connection ends from either side:
// destroying the signal, calling its disconnect, or destroying the receiver.
// A slot may disconnect itself or others while a signal is being emitted.
// Copying a receiver does not copy its connections.
#pragma once

#include <boost/signals2/signal.hpp>
#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal_type.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace sigslot {

// The lock policy of a signal or receiver. Everything is delivered on the
// emitting thread, so locking does nothing; the operations are virtual because
// receivers may override them.
class single_threaded {
public:
    virtual ~single_threaded() = default;
    virtual void lock() {}
    virtual void unlock() {}
};

class has_slots_base {
public:
    virtual ~has_slots_base() = default;

protected:
    template <class, class...> friend class basic_signal;
    std::vector<boost::signals2::connection> connections_;
};

template <class mt_policy = single_threaded>
class has_slots : public has_slots_base, public mt_policy {
public:
    has_slots() = default;
    has_slots(const has_slots&) : has_slots_base(), mt_policy() {}
    has_slots& operator=(const has_slots&) { return *this; }
    ~has_slots() override { disconnect_all(); }

    void disconnect_all()
    {
        for (auto& connection : connections_)
            connection.disconnect();
        connections_.clear();
    }
};

template <class mt_policy, class... Args>
class basic_signal : public mt_policy {
    using signal_type = typename boost::signals2::signal_type<
        void(Args...), boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

public:
    basic_signal() = default;
    basic_signal(const basic_signal&) = delete;
    basic_signal& operator=(const basic_signal&) = delete;
    ~basic_signal() override { disconnect_all(); }

    // GCC 12 takes the unset group of an ungrouped slot, inlined from
    // Boost.Signals2's slot map into this function, for an uninitialised read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <class Receiver>
    void connect(Receiver* receiver, void (Receiver::*method)(Args...))
    {
        auto connection = signal_.connect([receiver, method](Args... args) { (receiver->*method)(args...); });
        has_slots_base* base = receiver;
        forget_ended(base->connections_);
        base->connections_.push_back(connection);
        for (auto it = receivers_.begin(); it != receivers_.end();)
            it = it->second.connected() ? std::next(it) : receivers_.erase(it);
        receivers_.emplace(base, connection);
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    void disconnect(has_slots_base* receiver)
    {
        auto range = receivers_.equal_range(receiver);
        for (auto it = range.first; it != range.second; ++it)
            it->second.disconnect();
        receivers_.erase(range.first, range.second);
    }

    void disconnect_all()
    {
        signal_.disconnect_all_slots();
        receivers_.clear();
    }

    bool connected() const { return !signal_.empty(); }
    std::size_t slot_count() const { return signal_.num_slots(); }

    void emit(Args... args) const { signal_(args...); }
    void operator()(Args... args) const { signal_(args...); }

private:
    static void forget_ended(std::vector<boost::signals2::connection>& connections)
    {
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const auto& c) { return !c.connected(); }),
                          connections.end());
    }

    signal_type signal_;
    // Which connections belong to which receiver, for disconnect(receiver).
    // Entries of receivers that have gone hold ended connections only.
    std::multimap<has_slots_base*, boost::signals2::connection> receivers_;
};

template <class mt_policy = single_threaded>
using signal0 = basic_signal<mt_policy>;
template <class A1, class mt_policy = single_threaded>
using signal1 = basic_signal<mt_policy, A1>;
template <class A1, class A2, class mt_policy = single_threaded>
using signal2 = basic_signal<mt_policy, A1, A2>;
template <class A1, class A2, class A3, class mt_policy = single_threaded>
using signal3 = basic_signal<mt_policy, A1, A2, A3>;
template <class A1, class A2, class A3, class A4, class mt_policy = single_threaded>
using signal4 = basic_signal<mt_policy, A1, A2, A3, A4>;

} // namespace sigslot
