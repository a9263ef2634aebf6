// An array with the index range 1 to 9999 whose every access checks its
// bounds: an index below the range is error 46, one above it error 47.
#pragma once

#include <cstdint>
#include <vector>

#include "console/runerror.h"

namespace console {

template <class T>
class workarray {
 public:
  static constexpr std::int32_t lower = 1;
  static constexpr std::int32_t upper = 9999;

  workarray() : elements_(upper - lower + 1, T{}) {}

  T& operator()(std::int32_t i) { return elements_[offset(i)]; }
  const T& operator()(std::int32_t i) const { return elements_[offset(i)]; }

 private:
  static std::size_t offset(std::int32_t i) {
    if (i < lower) throw runerror(err::indexbelow);
    if (i > upper) throw runerror(err::indexabove);
    return static_cast<std::size_t>(i - lower);
  }

  std::vector<T> elements_;
};

}  // namespace console
