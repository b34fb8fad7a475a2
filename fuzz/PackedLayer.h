#pragma once
// A tile layer's data as Tiled saves it compressed: little-endian tile ids, packed by zlib, in
// base64. The fuzzer's seeds and the tests of the data limits build maps with it.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ek {

inline std::string PackedLayer(std::size_t tiles, const std::function<std::uint32_t(std::size_t)>& id,
                               int level = Z_BEST_SPEED) {
  std::string raw(tiles * 4, '\0');
  for (std::size_t i = 0; i < tiles; ++i)
    for (int b = 0; b < 4; ++b) raw[i * 4 + b] = static_cast<char>((id(i) >> (8 * b)) & 0xffu);
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), level);
  packed.resize(size);
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(packed[i]) << 16) |
                       (i + 1 < packed.size() ? static_cast<unsigned char>(packed[i + 1]) << 8 : 0) |
                       (i + 2 < packed.size() ? static_cast<unsigned char>(packed[i + 2]) : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < packed.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < packed.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

}  // namespace ek
