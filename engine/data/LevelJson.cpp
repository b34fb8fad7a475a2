/*
 * Helpers that parse JSON text, convert its nodes to engine values and word the error messages
 * about them. The conversions refuse a value of the wrong type, size or range by returning nullopt
 * rather than clamping it, and leave the reporting to the caller; ParseJson alone writes to an
 * error list.
 */
#include "engine/data/LevelJson.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ek::level {

namespace {
// The line and column of a byte offset (1-based both).
std::pair<int, int> LineColumn(const std::string& text, std::size_t byte) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}
}  // namespace

std::string Shown(const JsonNode& j) {
  constexpr std::size_t kLongest = 48;
  std::string s = j.Dump(kLongest);
  // 45 characters and three dots make exactly the 48 allowed.
  if (s.size() > kLongest) s = s.substr(0, 45) + "...";
  return s;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// On failure exactly one message is added, with a line and column only when the parser gave a byte
// offset.
bool ParseJson(const std::string& text, const std::string& file, JsonTree& out, std::vector<std::string>& errors) {
  if (out.Parse(text, kMaxValueDepth)) return true;
  const JsonTree::Failure& f = out.failure();
  if (f.tooDeep) {
    errors.push_back(file + ": " + f.what);
    return false;
  }
  if (!f.byte) {
    errors.push_back(file + ": malformed JSON: " + f.what);
    return false;
  }
  auto [line, column] = LineColumn(text, *f.byte);
  // nlohmann says "[json.exception...] parse error at line L, column C: WHAT"; keep WHAT.
  std::string what = f.what;
  // The colon is searched for after "column" because the position itself is written anew below; a
  // message without that pattern is kept whole.
  if (auto p = what.find("column"); p != std::string::npos)
    if (auto colon = what.find(": ", p); colon != std::string::npos) what = what.substr(colon + 2);
  errors.push_back(file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                   ": malformed JSON: " + what);
  return false;
}

// ---- plain values -----------------------------------------------------------------------

std::optional<float> Number(const JsonNode& j, double limit) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // The limit is inclusive and tested on the double, before narrowing to float can round the
  // value.
  if (!std::isfinite(d) || std::abs(d) > limit) return std::nullopt;
  return static_cast<float>(d);
}

bool IsNumeric(const JsonNode& j) {
  if (j.is_number()) return true;
  // The empty test is needed because all_of is true for an empty array.
  return j.is_array() && !j.empty() && std::all_of(j.begin(), j.end(), [](const JsonNode& e) { return e.is_number(); });
}

std::string RangeNote(double limit) {
  std::ostringstream s;
  s << " from " << -limit << " to " << limit;
  return s.str();
}

std::optional<int> Integer(const JsonNode& j) {
  // Unsigned first: a number past INT64_MAX also counts as an integer and must not wrap.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
    return static_cast<int>(i);
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // 3.0 is accepted as 3 and 3.5 is refused. The range is tested before the cast, which would be
    // undefined for a double outside int; a double holds both bounds exactly.
    if (std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
  }
  return std::nullopt;
}

// [x, y] or [x, y, z] (z 0 when left out).
std::optional<Vec3> Vector(const JsonNode& j, std::size_t least, std::size_t most, double limit) {
  // `most` must not exceed 3, the size of the array filled below.
  if (!j.is_array() || j.size() < least || j.size() > most) return std::nullopt;
  float c[3] = {0, 0, 0};
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto n = Number(j[i], limit);
    if (!n) return std::nullopt;
    c[i] = *n;
  }
  return Vec3{c[0], c[1], c[2]};
}

std::optional<Color> ColourOf(const JsonNode& j) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return std::nullopt;
  // Alpha starts at 1, so [1, 0.5, 0] is an opaque colour.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto n = Number(j[i]);
    if (!n || *n < 0 || *n > 1) return std::nullopt;
    c[i] = *n;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    auto slash = path.find('/', start);
    // Empty parts are kept: "A//B" gives "A", "" and "B", and an empty path gives one empty part,
    // so the result is never empty.
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

bool IsReferenceKind(FieldKind k) {
  return k == FieldKind::Object || k == FieldKind::Transform || k == FieldKind::Component;
}

const ClassInfo* ClassOf(const ComponentDef& c) { return c.info ? c.info : Registry::Get().Find(c.type); }

std::string BaseName(const std::string& dir) {
  // Trailing slashes go first, or "maps/cave/" would give an empty name instead of "cave"; a lone
  // "/" does give an empty one.
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  auto slash = d.rfind('/');
  return slash == std::string::npos ? d : d.substr(slash + 1);
}

}  // namespace ek::level
