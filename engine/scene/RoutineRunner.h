#pragma once
// Runs the timed routines of one scene. A routine belongs to the component that started it
// and stops for good when that component's object is destroyed or deactivated.
#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"

namespace ek {

class Component;
class GameObject;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the first step now; 0 when the routine ended in it (or could not start).
  RoutineId Start(Component& owner, Routine routine, double now, std::int64_t frame);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  void StopAllOf(const GameObject& object);
  void StopAll();
  // Resumes every routine whose wait is over.
  void ResumeDue(double now, std::int64_t frame);
  std::size_t Count() const;

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    RoutineId id;
    std::int64_t suspendedFrame;
    double wakeAt;
    bool alive;
  };
  // Resumes the routine at `index`; returns false when it ended. Entries are only appended
  // while routines run (Compact waits), so the index stays valid across the resume.
  bool Step(std::size_t index, double now, std::int64_t frame);
  void Compact();

  std::vector<Entry> _entries;
  RoutineId _nextId = 1;
  int _resuming = 0;
};

}  // namespace ek
