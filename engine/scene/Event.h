#pragma once
// Event<Args...>: a list of handlers owned by the component that raises it. Handlers run
// synchronously in subscription order. A handler may subscribe or unsubscribe any handler,
// itself included, while the event is being raised: a raise calls every handler that was
// subscribed when it began, even one that an earlier handler removed during it (its object was
// just deactivated, say), and one added during a raise first runs at the next raise. So no
// effect depends on the order in which components subscribed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace ek {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  // Subscribes a free handler; keep the token to unsubscribe it.
  Token Subscribe(Handler handler) { return Add(nullptr, {}, std::move(handler)); }

  // Subscribes a member function of `object`; the pair (object, method) unsubscribes it.
  template <class T>
  Token Subscribe(T* object, void (T::*method)(Args...)) {
    return Add(object, KeyOf(method), [object, method](Args... args) { (object->*method)(args...); });
  }

  void Unsubscribe(Token token) {
    for (auto& e : _entries)
      if (e->token == token) Remove(*e);
    Compact();
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    const MethodKey key = KeyOf(method);
    // Like removing a delegate: the last matching subscription goes.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if ((*it)->alive && (*it)->owner == object && (*it)->method == key) {
        Remove(**it);
        break;
      }
    }
    Compact();
  }

  // Removes every handler that `object` subscribed.
  void UnsubscribeAll(const void* object) {
    for (auto& e : _entries)
      if (e->owner == object) Remove(*e);
    Compact();
  }

  void Raise(Args... args) {
    ++_raising;
    const std::uint64_t began = ++_clock;
    const std::size_t count = _entries.size();  // handlers added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      // Entries live on the heap and are only freed after the raise, so a handler that
      // subscribes more (growing the vector) never moves the one running.
      Entry& e = *_entries[i];
      if (e.alive || e.removedAt > began) e.handler(args...);
    }
    --_raising;
    Compact();
  }

  void operator()(Args... args) { Raise(args...); }

  std::size_t HandlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->alive; }));
  }
  bool Empty() const { return HandlerCount() == 0; }
  void Clear() {
    for (auto& e : _entries) Remove(*e);
    Compact();
  }

 private:
  struct MethodKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
  };
  struct Entry {
    Token token;
    const void* owner;
    MethodKey method;
    Handler handler;
    bool alive;
    std::uint64_t removedAt = 0;  // the clock when it was removed: raises begun before still call it
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof(M));
    return key;
  }

  Token Add(const void* owner, MethodKey method, Handler handler) {
    const Token token = ++_nextToken;
    _entries.push_back(std::make_unique<Entry>(Entry{token, owner, method, std::move(handler), true, 0}));
    return token;
  }

  void Remove(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    e.removedAt = ++_clock;
  }

  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const auto& e) { return !e->alive; });
  }

  std::vector<std::unique_ptr<Entry>> _entries;
  Token _nextToken = 0;
  int _raising = 0;
  std::uint64_t _clock = 0;  // counts raises begun and removals, to tell which came first
};

}  // namespace ek
