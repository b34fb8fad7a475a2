/*
 * Runs coroutines from a list of entries: starting one steps it to its first wait, and the resume
 * pass steps those whose wait is over. Stopping only marks an entry dead; compaction destroys its
 * frame and erases it once no step is running. That delay lets a running routine stop itself or
 * start others while indexes into the list stay valid.
 */
#include "engine/scene/RoutineRunner.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace ek {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // game time sums 1/60 steps: forgive the rounding

// An exception pointer is read by throwing it again; anything not derived from std::exception is
// reported without a message.
void ReportFailure(const Component& owner, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "routine of %s on '%s' failed: %s\n", owner.TypeName(), owner.gameObject().name().c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "routine of %s on '%s' failed\n", owner.TypeName(), owner.gameObject().name().c_str());
  }
}
}  // namespace

RoutineRunner::~RoutineRunner() { StopAll(); Compact(); }

RoutineId RoutineRunner::Start(Component& owner, Routine routine, double now, std::int64_t frame) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.IsDestroyed()) {
    handle.destroy();  // an inactive object runs no routines
    return 0;
  }
  _entries.push_back({handle, &owner, _nextId++, frame, 0, true});
  const std::size_t index = _entries.size() - 1;
  const RoutineId id = _entries[index].id;
  // A counter rather than a flag, because a routine may start another from inside its own step.
  ++_resuming;
  const bool running = Step(index, now, frame);
  --_resuming;
  if (!running) _entries[index].alive = false;
  Compact();
  // A routine that finishes, fails or stops itself in its first step also yields 0.
  return running ? id : 0;
}

bool RoutineRunner::Step(std::size_t index, double now, std::int64_t frame) {
  Routine::Handle h = _entries[index].handle;
  const RoutineId id = _entries[index].id;
  Component* owner = _entries[index].owner;
  h.resume();  // may add entries (the vector may move); none is erased while resuming
  auto& promise = h.promise();
  if (promise.failure) {
    ReportFailure(*owner, promise.failure);
    return false;
  }
  if (h.done()) return false;
  // Fetched only after the resume, which may have moved the entries; a routine that stopped itself
  // is already marked dead here.
  Entry* it = &_entries[index];
  if (it->id != id || !it->alive) return false;
  if (!owner->gameObject().activeInHierarchy()) return false;  // it deactivated its own object
  it->suspendedFrame = frame;
  // A wait of 0.5 begun at time 2.0 wakes at 2.5; for the other kinds the wake time is not
  // consulted.
  it->wakeAt = promise.wait.kind == RoutineWait::Kind::Seconds ? now + promise.wait.seconds : now;
  return true;
}

void RoutineRunner::ResumeDue(double now, std::int64_t frame) {
  ++_resuming;
  // The size is read anew each time round, yet a routine started during the loop carries this
  // frame's number and is skipped below.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    if (!e.alive || e.suspendedFrame >= frame) continue;
    const RoutineWait& wait = e.handle.promise().wait;
    bool due = true;
    if (wait.kind == RoutineWait::Kind::Seconds) due = now + kTimeEpsilon >= e.wakeAt;
    else if (wait.kind == RoutineWait::Kind::Until) due = !wait.until || wait.until();
    if (!due) continue;
    if (!Step(i, now, frame)) _entries[i].alive = false;
  }
  --_resuming;
  Compact();
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : _entries)
    if (e.id == id) e.alive = false;
  Compact();
}

void RoutineRunner::StopAllOf(const Component& owner) {
  for (auto& e : _entries)
    if (e.owner == &owner) e.alive = false;
  Compact();
}

void RoutineRunner::StopAllOf(const GameObject& object) {
  for (auto& e : _entries)
    if (&e.owner->gameObject() == &object) e.alive = false;
  Compact();
}

void RoutineRunner::StopAll() {
  for (auto& e : _entries) e.alive = false;
  Compact();
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.alive; }));
}

void RoutineRunner::Compact() {
  if (_resuming > 0) return;  // a routine is running: its frame must not be freed under it
  for (auto& e : _entries)
    if (!e.alive && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
}

}  // namespace ek
