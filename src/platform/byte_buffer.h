#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace korvane {

// An allocator whose value-less construction leaves the element uninitialized, so that a vector
// growing by resize() does not zero-fill bytes that a read or a copy overwrites right after.
template <typename T>
class DefaultInitAllocator : public std::allocator<T> {
 public:
  template <typename U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };

  DefaultInitAllocator() = default;
  template <typename U>
  explicit DefaultInitAllocator(const DefaultInitAllocator<U>& /*other*/) noexcept {}

  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Bytes that grow without being zero-filled: resize() leaves the new bytes undefined, so every
// byte must be written before it is read. resize(n, 0) and the other constructors fill as usual.
using ByteBuffer = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

}  // namespace korvane
