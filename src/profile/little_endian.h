#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace korvane {

// An integer stored little-endian in N unaligned bytes, so that records made only of bytes have
// no padding and the same layout on every host.
template <typename T>
class LittleEndian {
  static_assert(std::is_integral_v<T>);

 public:
  constexpr T Get() const {
    std::make_unsigned_t<T> v = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) v = static_cast<std::make_unsigned_t<T>>((v << 8) | raw_[i]);
    return static_cast<T>(v);
  }
  constexpr void Set(T value) {
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      raw_[i] = static_cast<std::uint8_t>(v & 0xFF);
      v = static_cast<std::make_unsigned_t<T>>(v >> 8);
    }
  }

 private:
  std::array<std::uint8_t, sizeof(T)> raw_{};
};

static_assert(sizeof(LittleEndian<std::int32_t>) == 4 && alignof(LittleEndian<std::int32_t>) == 1);

}  // namespace korvane
