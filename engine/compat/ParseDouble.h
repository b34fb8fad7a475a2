#pragma once
// ParseDouble: the whole of `s` as a decimal number, as std::from_chars reads it (no leading
// spaces or '+', no hexadecimal), independent of the C locale. Older standard libraries (the
// browser build's) have from_chars for integers only; there a classic-locale stream reads it.
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace ek {

// The stream reading, kept on every build so that it is tested where from_chars is at hand.
inline std::optional<double> ParseDoubleByStream(std::string_view s) {
  const std::size_t sign = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (s.size() <= sign) return std::nullopt;
  std::string rest(s.substr(sign));
  for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (rest == "inf" || rest == "infinity") return sign ? -HUGE_VAL : HUGE_VAL;
  if (rest == "nan") return std::numeric_limits<double>::quiet_NaN();
  const bool startsLikeANumber = std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '.';
  if (!startsLikeANumber || rest.rfind("0x", 0) == 0) return std::nullopt;
  std::istringstream in{std::string(s)};
  in.imbue(std::locale::classic());
  double d = 0;
  in >> d;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return d;
}

inline std::optional<double> ParseDouble(std::string_view s) {
#if defined(__cpp_lib_to_chars)
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return d;
#else
  return ParseDoubleByStream(s);
#endif
}

}  // namespace ek
