/*
 * Keeps a list of named operations to call on components once a given time is reached, singly or
 * at an interval. Add checks the name against the registry, and RunDue makes the due calls through
 * Registry::Call. Entries are first marked dead and erased later, because a called operation may
 * add or cancel entries while RunDue walks the list by index.
 */
#include "engine/scene/DelayedCalls.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Registry.h"

namespace ek {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

bool DelayedCalls::Add(Component& target, std::string_view operation, double at, float interval, std::int64_t frame) {
  const ClassInfo* info = Registry::Get().Of(target);
  const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
  if (!op) {
    std::fprintf(stderr, "delayed call: %s on '%s' has no operation '%.*s'\n", target.TypeName(),
                 target.gameObject().name().c_str(), static_cast<int>(operation.size()), operation.data());
    return false;
  }
  _entries.push_back({&target, std::string(operation), at, interval, frame, true});
  return true;
}

void DelayedCalls::Cancel(const Component& target, std::string_view operation) {
  for (auto& e : _entries)
    if (e.target == &target && (operation.empty() || e.operation == operation)) e.alive = false;
  // Erasing during a run would shift later entries under RunDue's index.
  if (_running == 0) std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
}

bool DelayedCalls::IsPending(const Component& target, std::string_view operation) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
    return e.alive && e.target == &target && !target.IsDestroyed() && (operation.empty() || e.operation == operation);
  });
}

std::size_t DelayedCalls::Count() const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                [](const Entry& e) { return e.alive && !e.target->IsDestroyed(); }));
}

void DelayedCalls::DropDestroyed() {
  for (auto& e : _entries)
    if (e.target->IsDestroyed()) e.alive = false;
  if (_running == 0) std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
}

void DelayedCalls::RunDue(double now, std::int64_t frame) {
  ++_running;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    // An entry added in frame 10 waits for frame 11 at the earliest. The tolerance lets an `at` of
    // 2.0 run at 1.9999995.
    if (!_entries[i].alive || _entries[i].addedFrame >= frame || now + kTimeEpsilon < _entries[i].at) continue;
    Component* target = _entries[i].target;
    if (target->IsDestroyed()) {
      _entries[i].alive = false;
      continue;
    }
    // Copied, since a call that adds entries can make the vector reallocate.
    const std::string operation = _entries[i].operation;
    if (_entries[i].interval > 0) {
      // Counted from the planned time, not from `now`, so lateness does not build up.
      _entries[i].at += _entries[i].interval;
    } else {
      _entries[i].alive = false;
    }
    Registry::Call(*target, operation);  // may add entries
  }
  --_running;
  std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
}

}  // namespace ek
