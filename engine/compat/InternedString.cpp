#include "engine/compat/InternedString.h"

#include <set>

namespace ek {
namespace {

// Kept for the program's life: holders may be freed while statics are torn down.
std::set<std::string, std::less<>>& Pool() {
  static auto* pool = new std::set<std::string, std::less<>>();
  return *pool;
}

}  // namespace

const std::string& Interned(std::string_view text) {
  auto& pool = Pool();
  auto it = pool.find(text);
  if (it == pool.end()) it = pool.emplace(text).first;
  return *it;
}

const std::string* FindInterned(std::string_view text) {
  const auto& pool = Pool();
  const auto it = pool.find(text);
  return it == pool.end() ? nullptr : &*it;
}

const std::string& InternedText::Empty() {
  static const std::string* empty = new std::string();
  return *empty;
}

}  // namespace ek
