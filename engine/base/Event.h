#pragma once
// Event<Args...>: a list of handlers owned by the component that raises it. Handlers run
// synchronously in subscription order. A handler may subscribe or unsubscribe any handler,
// itself included, while the event is being raised: a raise calls every handler that was
// subscribed when it began, even one that an earlier handler unsubscribed during it (its
// object was just switched off, say), and one added during a raise first runs at the next.
// So what a raise does never depends on the order in which its handlers were subscribed.
//
// A level holds tens of thousands of events, most with one handler or none: the entries lie in
// one vector, a member function is called through a plain function pointer (no std::function),
// and a raise copies nothing but the few words of the entry it is calling.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/compat/PoolAllocator.h"

namespace ek {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  // Subscribes a free handler; keep the token to unsubscribe it.
  Token Subscribe(Handler handler) {
    Entry& e = Add(nullptr, {}, &CallFree);
    e.free = std::make_unique<Handler>(std::move(handler));
    return e.token;
  }

  // Subscribes a member function of `object`; the pair (object, method) unsubscribes it.
  template <class T>
  Token Subscribe(T* object, void (T::*method)(Args...)) {
    return Add(object, KeyOf(method), &CallMember<T>).token;
  }

  void Unsubscribe(Token token) {
    for (auto& e : _entries)
      if (e.alive() && e.token == token) Remove(e);
    Compact();
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    const MethodKey key = KeyOf(method);
    // Like removing a delegate: the last matching subscription goes.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if (it->alive() && it->owner == object && it->method == key) {
        Remove(*it);
        break;
      }
    }
    Compact();
  }

  // Removes every handler that `object` subscribed.
  void UnsubscribeAll(const void* object) {
    for (auto& e : _entries)
      if (e.alive() && e.owner == object) Remove(e);
    Compact();
  }

  void Raise(Args... args) {
    // Removed entries wait only while a raise runs, so outside one the count starts again.
    if (_raising == 0) _raises = 0;
    ++_raising;
    const std::uint32_t began = ++_raises;
    const std::size_t count = _entries.size();  // handlers added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& e = _entries[i];
      if (e.removedDuring < began) continue;
      // Copied out before the call: a handler that subscribes more may move the entries. A free
      // handler itself stays put on the heap until the outermost raise has ended.
      const Target target{e.owner, e.method, e.free.get()};
      e.call(target, args...);
    }
    --_raising;
    Compact();
  }

  void operator()(Args... args) { Raise(args...); }

  std::size_t HandlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.alive(); }));
  }
  bool Empty() const { return HandlerCount() == 0; }
  void Clear() {
    for (auto& e : _entries)
      if (e.alive()) Remove(e);
    Compact();
  }

 private:
  struct MethodKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
  };
  // What a call needs of its entry.
  struct Target {
    void* owner;
    MethodKey method;
    const Handler* free;
  };
  using Call = void (*)(const Target&, Args...);
  static constexpr std::uint32_t kSubscribed = UINT32_MAX;
  struct Entry {
    Token token;
    void* owner;  // the subscribing object; null for a free handler
    MethodKey method;
    Call call;
    std::unique_ptr<Handler> free;  // a free handler
    // kSubscribed while subscribed; once removed, the number of raises begun by then: the
    // raises begun up to then still call it, later ones do not.
    std::uint32_t removedDuring;
    bool alive() const { return removedDuring == kSubscribed; }
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof(M));
    return key;
  }

  template <class T>
  static void CallMember(const Target& t, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, t.method.bytes, sizeof method);
    (static_cast<T*>(t.owner)->*method)(args...);
  }
  static void CallFree(const Target& t, Args... args) { (*t.free)(args...); }

  Entry& Add(void* owner, MethodKey method, Call call) {
    _entries.push_back(Entry{++s_lastToken, owner, method, call, nullptr, kSubscribed});
    return _entries.back();
  }

  void Remove(Entry& e) { e.removedDuring = _raising > 0 ? _raises : 0; }

  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.alive(); });
  }

  std::vector<Entry, PoolAllocator<Entry>> _entries;  // a handler or two: from the block pool
  std::uint32_t _raises = 0;   // raises begun since none ran
  std::uint32_t _raising = 0;  // raises running now (a handler may raise again)
  // Tokens are unique among the events of one signature.
  static inline Token s_lastToken = 0;
};

}  // namespace ek
