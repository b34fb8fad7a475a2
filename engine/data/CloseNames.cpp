/*
 * Finds the candidates that differ from a given name by few letter edits and words them as a tail
 * for an error message. KnownNames asks DidYouMean first, which quotes and joins what CloseNames
 * picks, and lists the whole candidate set only when nothing is close. Case is ignored while
 * measuring, but names are returned in their own spelling.
 */
#include "engine/data/CloseNames.h"

#include <algorithm>
#include <cctype>

namespace ek {

namespace {

std::string LowerCase(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Levenshtein distance on a single row: before round i, row[j] is the cost of turning the first i
// - 1 letters of a into the first j of b. "coins" to "coin" gives 1.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before the overwrite, since the old row[j] is the diagonal cell for j + 1.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Listed(const std::vector<std::string>& names, const char* last) {
  std::string s;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) s += i + 1 == names.size() ? last : ", ";
    s += names[i];
  }
  return s;
}

}  // namespace

std::vector<std::string> CloseNames(const std::string& name, const std::vector<std::string>& candidates,
                                    std::size_t most) {
  const std::string wanted = LowerCase(name);
  // A slip is a few letters: about one in three of the name, at least two.
  const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const std::string& c : candidates) {
    // Only the exact spelling is skipped; a name differing just in case stays, at distance 0.
    if (c == name) continue;
    const std::string lower = LowerCase(c);
    // "Coin" against "prefabs/coin" gives 8 with 2 allowed; the clamp admits it, ranked behind
    // nearer slips.
    std::size_t d = EditDistance(wanted, lower);
    // A name that holds the other whole ("Coin" in "prefabs/coin") is close however long.
    if (d > allowed && !wanted.empty() && (lower.find(wanted) != std::string::npos || wanted.find(lower) != std::string::npos))
      d = allowed;
    if (d <= allowed) near.emplace_back(d, c);
  }
  // Stable, so equally distant names keep the candidates' order.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [d, c] : near) {
    if (out.size() == most) break;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
  std::vector<std::string> close = CloseNames(name, candidates);
  if (close.empty()) return {};
  for (std::string& c : close) c = "\"" + c + "\"";
  return " (did you mean " + Listed(close, " or ") + "?)";
}

std::string KnownNames(const std::string& name, const std::vector<std::string>& candidates) {
  if (std::string close = DidYouMean(name, candidates); !close.empty()) return close;
  constexpr std::size_t kReadable = 12;
  if (candidates.empty() || candidates.size() > kReadable) return {};
  return " (known: " + Listed(candidates, ", ") + ")";
}

}  // namespace ek
