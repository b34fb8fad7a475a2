#pragma once

namespace ek {

// What the command hands back to the shell (README's "Exit codes").
namespace exit_code {
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;             // a failed expectation or a refused scene
inline constexpr int kWrongCommandLine = 2;   // the command line itself is wrong
}  // namespace exit_code

}  // namespace ek
