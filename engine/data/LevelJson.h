#pragma once
// Small pieces shared by the readers of level data: where a problem is, and JSON values read
// as the engine's types.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DataFile.h"
#include "engine/base/JsonTree.h"
#include "engine/base/LevelLimits.h"
#include "engine/data/LevelDefs.h"

namespace ek::level {

// Where a problem is: "file: object "A/B", component C, field "f"". It only views the strings
// of its caller (the message is made when a problem is found), so it never outlives them.
struct Where {
  std::string_view file;
  std::string_view object;
  std::string_view component;
  std::string_view field;

  std::string Say(const std::string& problem) const {
    std::string s(file);
    std::string place;
    auto add = [&](const std::string& part) { place += (place.empty() ? "" : ", ") + part; };
    if (!object.empty()) add("object \"" + std::string(object) + "\"");
    if (!component.empty()) add("component " + std::string(component));
    if (!field.empty()) add("field \"" + std::string(field) + "\"");
    if (!place.empty()) s += ": " + place;
    return s + ": " + problem;
  }
  Where Object(std::string_view path) const { return {file, path, {}, {}}; }
  Where Component(std::string_view type) const { return {file, object, type, {}}; }
  Where Field(std::string_view name) const { return {file, object, component, name}; }
};

// A short form of a JSON value for messages.
std::string Shown(const JsonNode& j);
std::string JoinPath(const std::string& parent, const std::string& name);
// Parses `text` into `out`; false after appending "FILE: line L, column C: malformed JSON: ...".
bool ParseJson(const std::string& text, const std::string& file, JsonTree& out, std::vector<std::string>& errors);

// Numbers are refused unless they lie within ±limit: whatever is accepted fits a float, and
// the engine can compute with it without reaching infinity.
std::optional<float> Number(const JsonNode& j, double limit = kMaxFieldNumber);
std::optional<int> Integer(const JsonNode& j);        // a whole number that fits 32 bits
// [x, y] or [x, y, z], z 0 when left out, every number within ±limit.
std::optional<Vec3> Vector(const JsonNode& j, std::size_t least, std::size_t most, double limit = kMaxFieldNumber);
std::optional<Color> ColourOf(const JsonNode& j);     // [r, g, b] or [r, g, b, a], each from 0 to 1
// A number, or an array of numbers only: a value of the right shape that a range refused.
bool IsNumeric(const JsonNode& j);
// " from -100000 to 100000": the range named in a message, for a number of ±limit.
std::string RangeNote(double limit);
std::vector<std::string> SplitPath(const std::string& path);
bool IsReferenceKind(FieldKind k);
const ClassInfo* ClassOf(const ComponentDef& c);
std::string BaseName(const std::string& dir);     // the last part of a folder's path

}  // namespace ek::level
