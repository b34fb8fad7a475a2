#include "engine/compat/InternedString.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace ek {
namespace {

// Kept for the program's life: holders may be freed while statics are torn down. Each text
// lives in a record of its own that never moves, so the key can be a view of it; a hash finds
// it in one probe where an ordered set compared a dozen names (a level's build asks for every
// sprite, tag and clip name of every copy).
using Pool = std::unordered_map<std::string_view, std::unique_ptr<HeldText>>;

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

HeldText& Kept(std::string_view text) {
  Pool& pool = ThePool();
  if (const auto it = pool.find(text); it != pool.end()) return *it->second;
  auto kept = std::make_unique<HeldText>();
  kept->text = std::string(text);
  HeldText& held = *kept;
  pool.emplace(held.text, std::move(kept));
  return held;
}

}  // namespace

const std::string& Interned(std::string_view text) {
  Recent& recent = RecentSlot(text);
  if (Holds(recent, text)) return *recent.kept;
  HeldText& kept = Kept(text);
  kept.interned = true;  // only interned texts enter the recent ones: they are never freed
  recent = {text.data(), text.size(), &kept.text};
  return kept.text;
}

const std::string* FindInterned(std::string_view text) {
  const Pool& pool = ThePool();
  const auto it = pool.find(text);
  return it == pool.end() || !it->second->interned ? nullptr : &it->second->text;
}

const HeldText* TakeText(std::string_view text) {
  HeldText& kept = Kept(text);
  ++kept.holders;
  return &kept;
}

void DropText(const HeldText* held) {
  auto& kept = const_cast<HeldText&>(*held);
  if (--kept.holders > 0 || kept.interned) return;
  Pool& pool = ThePool();
  pool.erase(pool.find(kept.text));  // the record goes with the text its key views
}

}  // namespace ek
