#include "engine/compat/InternedString.h"

#include <cstdint>
#include <cstring>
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

// The texts asked for lately, by where they lie: a level's build asks for the same few names
// of a prefab thousands of times, from the same strings of the prefab. A hit still compares the
// text (the memory may since hold another), which costs far less than hashing it.
struct Recent {
  const char* data = nullptr;
  std::size_t size = 0;
  const std::string* kept = nullptr;
};
constexpr int kRecentBits = 7;
Recent g_recent[1u << kRecentBits];

Recent& RecentSlot(std::string_view text) {
  const std::uint64_t where = reinterpret_cast<std::uintptr_t>(text.data()) + text.size();
  return g_recent[(where * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
}

bool Holds(const Recent& r, std::string_view text) {
  return r.kept && r.data == text.data() && r.size == text.size() &&
         (text.empty() || std::memcmp(r.kept->data(), text.data(), text.size()) == 0);
}

}  // namespace

const std::string& Interned(std::string_view text) {
  Recent& recent = RecentSlot(text);
  if (Holds(recent, text)) return *recent.kept;
  Pool& pool = ThePool();
  const std::string* held = nullptr;
  if (const auto it = pool.find(text); it != pool.end()) {
    held = it->second.get();
  } else {
    auto kept = std::make_unique<const std::string>(text);
    held = kept.get();
    pool.emplace(*held, std::move(kept));
  }
  recent = {text.data(), text.size(), held};
  return *held;
}

const std::string* FindInterned(std::string_view text) {
  const Pool& pool = ThePool();
  const auto it = pool.find(text);
  return it == pool.end() ? nullptr : it->second.get();
}

}  // namespace ek
