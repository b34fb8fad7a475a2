#pragma once
// Delayed calls of registered operations by name (Invoke). Each call made runs once (or at
// its interval, for repeating ones); none runs after its object is destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ek {

class Component;

class DelayedCalls {
 public:
  // False (and nothing scheduled) when the component has no such operation.
  bool Add(Component& target, std::string_view operation, double at, float interval, std::int64_t frame);
  void Cancel(const Component& target, std::string_view operation);  // "" cancels all of target's
  bool IsPending(const Component& target, std::string_view operation) const;
  // A destroyed component's calls never run and no longer count; they are forgotten here,
  // all in one pass, before the scene frees destroyed objects.
  void DropDestroyed();
  void RunDue(double now, std::int64_t frame);
  std::size_t Count() const;

 private:
  struct Entry {
    Component* target;
    std::string operation;
    double at;
    float interval;  // 0: once
    std::int64_t addedFrame;
    bool alive;
  };
  std::vector<Entry> _entries;
  int _running = 0;
};

}  // namespace ek
