#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Player::DamageController() { IsDamage = false; co_await WaitForSeconds(10);
//                                        IsDamage = true; }
//   StartCoroutine(DamageController());
//
// The first step runs at once, inside StartCoroutine. A routine waits in game time
// (WaitForSeconds), for the next frame (NextFrame) or for a condition (WaitUntil), and never
// resumes in the frame in which it suspended. It stops for good when its object is destroyed
// or deactivated.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/compat/Coroutine.h"

namespace ek {

struct RoutineWait {
  enum class Kind { None, Seconds, Frame, Until } kind = Kind::None;
  float seconds = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
    std::exception_ptr failure;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(_handle, {}); }
  explicit operator bool() const { return static_cast<bool>(_handle); }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Waits this many seconds of game time.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Seconds, seconds, {}};
  }
  void await_resume() const noexcept {}
};

// Waits one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {RoutineWait::Kind::Frame, 0, {}}; }
  void await_resume() const noexcept {}
};

// Waits until the condition holds; it is checked once a frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = {RoutineWait::Kind::Until, 0, std::move(condition)}; }
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace ek
