#pragma once
// The coroutine types under one name, ek::co. Older standard libraries (the browser build's)
// ship them only as <experimental/coroutine>, in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ek::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ek::co
#else
#include <experimental/coroutine>
namespace ek::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ek::co
#endif
