#pragma once
// Close names for a mistyped one: the names a designer most likely meant ("coins" for
// "coin", "IsOpened" for "IsOpen"), for messages that refuse an unknown name.
#include <string>
#include <vector>

namespace ek {

// The candidates nearest to `name` (case aside, then by edit distance), nearest first; only
// those close enough to be a slip of the keyboard, at most `most`.
std::vector<std::string> CloseNames(const std::string& name, const std::vector<std::string>& candidates,
                                    std::size_t most = 3);

// " (did you mean \"a\" or \"b\"?)" for the close names of `name`; "" when none is close.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);

// `name` is unknown: the close names when there are some, else every candidate when they are
// few enough to read (" (known: a, b, c)"), else "".
std::string KnownNames(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace ek
