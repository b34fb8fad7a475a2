#pragma once
// JsonTree: the JSON text of a level file read into compact nodes. A scene file holds thousands
// of small values; a general JSON library gives each its own allocations, which costs more than
// reading the file itself. Here every node, member list and string sits in one arena freed at
// once, and a node is 16 plain bytes.
//
// JsonNode answers in the terms of nlohmann::json (is_string(), get<T>(), items()...) for what
// the loader asks, and matches it value for value: whole numbers without a sign are unsigned,
// with one signed, others float; an object's members are in key order, and of repeated keys
// the last wins.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/compat/MonotonicArena.h"

namespace ek::level {

class JsonNode {
 public:
  enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
  struct Member;

  constexpr JsonNode() = default;
  static JsonNode FromBool(bool b);
  static JsonNode FromInt(std::int64_t i);
  static JsonNode FromUnsigned(std::uint64_t u);
  static JsonNode FromDouble(double d);
  // What these view must outlive the node: the tree's arena keeps it.
  static JsonNode FromString(std::string_view s);
  static JsonNode FromElements(const JsonNode* elements, std::uint32_t count);
  static JsonNode FromMembers(const Member* members, std::uint32_t count);  // sorted by key, keys unique

  Type type() const { return _type; }
  bool is_null() const { return _type == Type::Null; }
  bool is_boolean() const { return _type == Type::Boolean; }
  bool is_number() const { return _type == Type::Integer || _type == Type::Unsigned || _type == Type::Float; }
  bool is_number_integer() const { return _type == Type::Integer || _type == Type::Unsigned; }
  bool is_number_unsigned() const { return _type == Type::Unsigned; }
  bool is_number_float() const { return _type == Type::Float; }
  bool is_string() const { return _type == Type::String; }
  bool is_array() const { return _type == Type::Array; }
  bool is_object() const { return _type == Type::Object; }

  // bool, std::string, std::string_view or a number type. Check the kind first: a value of
  // another kind gives T{} (numbers convert among themselves, as static_cast does).
  template <class T>
  T get() const;

  // Elements of an array, members of an object; 0 for null and 1 for any other value.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  // An array's elements (no elements for any other value).
  const JsonNode* begin() const { return is_array() ? _v.elements : nullptr; }
  const JsonNode* end() const { return is_array() ? _v.elements + _size : nullptr; }
  // The element at `i`; null past the end or when this is no array.
  const JsonNode& operator[](std::size_t i) const;

  // An object's members in key order (none for any other value).
  std::span<const Member> items() const;
  // The member named `key`; null when there is none or this is no object.
  const JsonNode* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The member named `key`; a null value when there is none.
  const JsonNode& operator[](std::string_view key) const;
  const JsonNode& operator[](const char* key) const { return (*this)[std::string_view(key)]; }

  // The compact text nlohmann::json::dump() gives for this value (non-ASCII bytes as they
  // are), stopped once it is longer than `limit` bytes: messages show only its start.
  std::string Dump(std::size_t limit = SIZE_MAX) const;

 private:
  void DumpInto(std::string& out, std::size_t limit) const;

  Type _type = Type::Null;
  std::uint32_t _size = 0;  // bytes of a string, elements of an array, members of an object
  union Payload {
    bool b;
    std::int64_t i;
    std::uint64_t u;
    double d;
    const char* s;
    const JsonNode* elements;
    const Member* members;
  } _v{.u = 0};
};

struct JsonNode::Member {
  std::string_view key;
  JsonNode value;
};

inline constexpr JsonNode kJsonNull{};

// A parsed text and the arena its nodes live in. Neither copied nor moved: nodes point into it.
class JsonTree {
 public:
  // Why a text is not JSON: `what` is nlohmann's message; `byte` (1-based, as nlohmann counts)
  // is set for a syntax error and not for a number too large for a double. `tooDeep`: the text
  // may be well formed, but its values nest deeper than the parse allows (`what` says where).
  struct Failure {
    std::optional<std::size_t> byte;
    std::string what;
    bool tooDeep = false;
  };

  JsonTree() = default;
  JsonTree(const JsonTree&) = delete;
  JsonTree& operator=(const JsonTree&) = delete;

  // Reads `text` (one JSON value, nothing after it but white space); false with failure() set.
  // Arrays and objects may nest `maxDepth` levels deep, so nothing that walks the tree later
  // recurses deeper. Parsing again drops the nodes of the text before.
  bool Parse(std::string_view text, int maxDepth = 256);
  const JsonNode& root() const { return _root; }
  const Failure& failure() const { return _failure; }

 private:
  std::unique_ptr<MonotonicArena> _arena;
  JsonNode _root;
  Failure _failure;
};

// ---- inline parts -----------------------------------------------------------------------

template <class T>
T JsonNode::get() const {
  if constexpr (std::is_same_v<T, bool>) {
    return is_boolean() && _v.b;
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return is_string() ? std::string_view(_v.s, _size) : std::string_view();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return is_string() ? std::string(_v.s, _size) : std::string();
  } else {
    static_assert(std::is_arithmetic_v<T>, "JsonNode::get gives bool, strings and numbers");
    switch (_type) {
      case Type::Integer: return static_cast<T>(_v.i);
      case Type::Unsigned: return static_cast<T>(_v.u);
      case Type::Float: return static_cast<T>(_v.d);
      case Type::Boolean: return static_cast<T>(_v.b);
      default: return T{};
    }
  }
}

inline std::span<const JsonNode::Member> JsonNode::items() const {
  if (!is_object()) return {};
  return {_v.members, _size};
}

}  // namespace ek::level
