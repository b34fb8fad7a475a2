#include "engine/base/JsonTree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

namespace ek::level {

using nlohmann::json;

// ---- nodes ------------------------------------------------------------------------------

static_assert(sizeof(JsonNode) == 16 && std::is_trivially_copyable_v<JsonNode::Member>,
              "nodes stay small and are copied into the arena as plain bytes");

JsonNode JsonNode::FromBool(bool b) {
  JsonNode n;
  n._type = Type::Boolean;
  n._v.b = b;
  return n;
}

JsonNode JsonNode::FromInt(std::int64_t i) {
  JsonNode n;
  n._type = Type::Integer;
  n._v.i = i;
  return n;
}

JsonNode JsonNode::FromUnsigned(std::uint64_t u) {
  JsonNode n;
  n._type = Type::Unsigned;
  n._v.u = u;
  return n;
}

JsonNode JsonNode::FromDouble(double d) {
  JsonNode n;
  n._type = Type::Float;
  n._v.d = d;
  return n;
}

JsonNode JsonNode::FromString(std::string_view s) {
  JsonNode n;
  n._type = Type::String;
  n._size = static_cast<std::uint32_t>(s.size());
  n._v.s = s.data();
  return n;
}

JsonNode JsonNode::FromElements(const JsonNode* elements, std::uint32_t count) {
  JsonNode n;
  n._type = Type::Array;
  n._size = count;
  n._v.elements = elements;
  return n;
}

JsonNode JsonNode::FromMembers(const Member* members, std::uint32_t count) {
  JsonNode n;
  n._type = Type::Object;
  n._size = count;
  n._v.members = members;
  return n;
}

std::size_t JsonNode::size() const {
  switch (_type) {
    case Type::Null: return 0;
    case Type::Array:
    case Type::Object: return _size;
    default: return 1;
  }
}

const JsonNode& JsonNode::operator[](std::size_t i) const {
  return is_array() && i < _size ? _v.elements[i] : kJsonNull;
}

const JsonNode* JsonNode::find(std::string_view key) const {
  const auto members = items();
  constexpr std::size_t kFew = 8;  // most objects of a level file: a look at each key is quicker
  if (members.size() <= kFew) {
    for (const Member& m : members)
      if (m.key == key) return &m.value;
    return nullptr;
  }
  auto it = std::lower_bound(members.begin(), members.end(), key,
                             [](const Member& m, std::string_view k) { return m.key < k; });
  return it != members.end() && it->key == key ? &it->value : nullptr;
}

const JsonNode& JsonNode::operator[](std::string_view key) const {
  const JsonNode* found = find(key);
  return found ? *found : kJsonNull;
}

std::string JsonNode::Dump(std::size_t limit) const {
  std::string out;
  DumpInto(out, limit);
  return out;
}

// Containers are written here, stopping once past `limit` (so deep nesting goes no deeper than
// the text shown, and what is written is always the start of the whole); scalars by nlohmann
// itself, which decides how numbers and escapes look.
void JsonNode::DumpInto(std::string& out, std::size_t limit) const {
  if (out.size() > limit) return;
  auto quoted = [](std::string_view s) {
    return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
  };
  switch (_type) {
    case Type::Null: out += "null"; break;
    case Type::Boolean: out += _v.b ? "true" : "false"; break;
    case Type::Integer: out += json(_v.i).dump(); break;
    case Type::Unsigned: out += json(_v.u).dump(); break;
    case Type::Float: out += json(_v.d).dump(); break;
    case Type::String: out += quoted(get<std::string_view>()); break;
    case Type::Array:
      out += '[';
      for (std::uint32_t i = 0; i < _size; ++i) {
        if (i) out += ',';
        _v.elements[i].DumpInto(out, limit);
        if (out.size() > limit) return;
      }
      out += ']';
      break;
    case Type::Object:
      out += '{';
      for (std::uint32_t i = 0; i < _size; ++i) {
        if (i) out += ',';
        out += quoted(_v.members[i].key);
        out += ':';
        _v.members[i].value.DumpInto(out, limit);
        if (out.size() > limit) return;
      }
      out += '}';
      break;
  }
}

// ---- parsing ----------------------------------------------------------------------------

namespace {

// Builds nodes from nlohmann's SAX events. The values of the containers still open wait in
// one list; when a container closes its values move to the arena in one block.
class TreeBuilder {
 public:
  TreeBuilder(MonotonicArena& arena, int maxDepth) : _arena(arena), _maxDepth(maxDepth) {}

  JsonNode root;
  JsonTree::Failure failure;

  bool null() { return Add(JsonNode()); }
  bool boolean(bool b) { return Add(JsonNode::FromBool(b)); }
  bool number_integer(json::number_integer_t i) { return Add(JsonNode::FromInt(i)); }
  bool number_unsigned(json::number_unsigned_t u) { return Add(JsonNode::FromUnsigned(u)); }
  bool number_float(json::number_float_t d, const json::string_t&) { return Add(JsonNode::FromDouble(d)); }
  bool string(json::string_t& s) { return Add(JsonNode::FromString(Keep(s))); }
  bool binary(json::binary_t&) { return false; }  // JSON text has no binary values
  bool key(json::string_t& k) {
    _key = Keep(k);
    return true;
  }
  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_object() {
    const Container open = _open.back();
    auto first = _pending.begin() + static_cast<std::ptrdiff_t>(open.first);
    const auto count = KeyOrderLastWins(first, _pending.end());
    auto* members = static_cast<JsonNode::Member*>(_arena.allocate(count * sizeof(JsonNode::Member),
                                                                   alignof(JsonNode::Member)));
    std::copy(first, first + static_cast<std::ptrdiff_t>(count), members);
    return Close(open, JsonNode::FromMembers(members, static_cast<std::uint32_t>(count)));
  }
  bool end_array() {
    const Container open = _open.back();
    const std::size_t count = _pending.size() - open.first;
    auto* elements = static_cast<JsonNode*>(_arena.allocate(count * sizeof(JsonNode), alignof(JsonNode)));
    for (std::size_t i = 0; i < count; ++i) elements[i] = _pending[open.first + i].value;
    return Close(open, JsonNode::FromElements(elements, static_cast<std::uint32_t>(count)));
  }
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    if (const auto* syntax = dynamic_cast<const json::parse_error*>(&e)) failure.byte = syntax->byte;
    failure.what = e.what();
    return false;
  }

 private:
  struct Container {
    std::string_view key;  // the container's key in the object around it
    std::size_t first;     // its first value in `_pending`
  };

  std::string_view Keep(const std::string& s) {
    if (s.empty()) return "";
    char* copy = static_cast<char*>(_arena.allocate(s.size(), 1));
    std::memcpy(copy, s.data(), s.size());
    return {copy, s.size()};
  }
  bool Add(const JsonNode& n) {
    if (_open.empty()) root = n;
    else _pending.push_back({_key, n});
    return true;
  }
  bool Open() {
    if (_open.size() >= static_cast<std::size_t>(_maxDepth)) return TooDeep();
    _open.push_back({_key, _pending.size()});
    return true;
  }
  // Names the keys of the containers open around the place, the outermost first, so a
  // message shows where in the file it is ("objects" / "position").
  bool TooDeep() {
    failure.tooDeep = true;
    failure.what = "values nested deeper than " + std::to_string(_maxDepth) + " levels";
    // An array's elements keep the array's key, so a key repeats for each level inside it.
    std::vector<std::string_view> keys;
    auto note = [&](std::string_view key) {
      constexpr std::size_t kKeysShown = 4;
      if (!key.empty() && keys.size() < kKeysShown && (keys.empty() || keys.back() != key)) keys.push_back(key);
    };
    for (const Container& c : _open) note(c.key);
    note(_key);
    std::string inside;
    for (std::string_view k : keys) inside += (inside.empty() ? "\"" : " / \"") + std::string(k.substr(0, 40)) + "\"";
    if (!inside.empty()) failure.what += ", inside " + inside;
    return false;
  }
  bool Close(const Container& open, const JsonNode& n) {
    _pending.resize(open.first);
    _open.pop_back();
    _key = open.key;
    return Add(n);
  }
  // Sorts members by key, keeping the file's order among equal keys, then drops all but the
  // last of each key; returns how many are left at the front.
  static std::size_t KeyOrderLastWins(std::vector<JsonNode::Member>::iterator first,
                                      std::vector<JsonNode::Member>::iterator last) {
    auto byKey = [](const JsonNode::Member& a, const JsonNode::Member& b) { return a.key < b.key; };
    constexpr std::ptrdiff_t kFew = 16;  // objects of level files have a handful of keys
    if (last - first <= kFew) {
      for (auto i = first; i != last; ++i)
        for (auto j = i; j != first && byKey(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    } else {
      std::stable_sort(first, last, byKey);
    }
    auto out = first;
    for (auto i = first; i != last; ++i)
      if (i + 1 == last || (i + 1)->key != i->key) *out++ = *i;
    return static_cast<std::size_t>(out - first);
  }

  MonotonicArena& _arena;
  std::vector<JsonNode::Member> _pending;
  std::vector<Container> _open;
  std::string_view _key;
  int _maxDepth;
};

}  // namespace

bool JsonTree::Parse(std::string_view text, int maxDepth) {
  _root = JsonNode();
  _failure = {};
  _arena = std::make_unique<MonotonicArena>(text.size() + 1024);
  if (text.size() >= UINT32_MAX) {  // sizes are kept in 32 bits; no level file comes near
    _failure.what = "text too large";
    return false;
  }
  TreeBuilder builder(*_arena, maxDepth);
  try {
    if (!json::sax_parse(text.data(), text.data() + text.size(), &builder) || builder.failure.tooDeep) {
      _failure = std::move(builder.failure);
      return false;
    }
  } catch (const std::exception& e) {
    _failure = {std::nullopt, e.what()};
    return false;
  }
  _root = builder.root;
  return true;
}

}  // namespace ek::level
