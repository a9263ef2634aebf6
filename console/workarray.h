// An array with the index range 1 to 9999 whose every access checks its
// bounds: an index below the range is error 46, one above it error 47.
// Every element starts as zero.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "console/os.h"
#include "console/runerror.h"

namespace console {

template <class T>
class workarray {
  static_assert(std::is_arithmetic_v<T>, "elements whose zero is all bits zero");

 public:
  static constexpr std::int32_t lower = 1;
  static constexpr std::int32_t upper = 9999;

  // The elements are pages that the system hands out zeroed when they are
  // first touched: nothing is filled in, and an array that is never used
  // costs no memory.
  workarray() : elements_(static_cast<T*>(map())) {}
  ~workarray() { os::unmappages(elements_, bytes); }
  workarray(const workarray&) = delete;
  workarray& operator=(const workarray&) = delete;

  T& operator()(std::int32_t i) { return elements_[offset(i)]; }
  const T& operator()(std::int32_t i) const { return elements_[offset(i)]; }

 private:
  static constexpr std::size_t bytes = sizeof(T) * (upper - lower + 1);

  static void* map() {
    void* pages = os::mappages(bytes);
    if (pages == nullptr) throw std::bad_alloc();
    return pages;
  }

  static std::size_t offset(std::int32_t i) {
    if (i < lower) throw runerror(err::indexbelow);
    if (i > upper) throw runerror(err::indexabove);
    return static_cast<std::size_t>(i - lower);
  }

  T* elements_;
};

}  // namespace console
