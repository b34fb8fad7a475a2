#include "engine/compat/InternedString.h"

#include <memory>
#include <unordered_map>

namespace ek {
namespace {

// Kept for the program's life: holders may be freed while statics are torn down. Each text
// lives in a string of its own that never moves, so the key can be a view of it; a hash finds
// it in one probe where an ordered set compared a dozen names (a level's build asks for every
// sprite, tag and clip name of every copy).
using Pool = std::unordered_map<std::string_view, std::unique_ptr<const std::string>>;

Pool& ThePool() {
  static auto* pool = new Pool();
  return *pool;
}

}  // namespace

const std::string& Interned(std::string_view text) {
  Pool& pool = ThePool();
  if (const auto it = pool.find(text); it != pool.end()) return *it->second;
  auto kept = std::make_unique<const std::string>(text);
  const std::string& held = *kept;
  pool.emplace(held, std::move(kept));
  return held;
}

const std::string* FindInterned(std::string_view text) {
  const Pool& pool = ThePool();
  const auto it = pool.find(text);
  return it == pool.end() ? nullptr : it->second.get();
}

}  // namespace ek
