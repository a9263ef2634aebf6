// A schedule of payments, a row for each period, as the amortization,
// sinking fund and bond menus show it: computed one row at a time, so that
// a schedule of thousands of periods is never held whole.
#pragma once

#include <array>
#include <cstdint>

namespace quantelo::schedule {

// One period: its number, from 1, and four amounts in whole cents (a
// payment, its interest, the principal repaid and the balance, or what a
// schedule's columns hold).
struct row {
  std::int32_t period;
  std::array<std::int64_t, 4> cents;
};

// The rows of one schedule, which can be gone through more than once.
class rows {
 public:
  // Back to before the first period.
  virtual void rewind() = 0;
  // The next row; false after the last.
  virtual bool next(row& into) = 0;

 protected:
  rows() = default;
  rows(const rows&) = default;
  rows& operator=(const rows&) = default;
  ~rows() = default;
};

// The longest schedule: the periods that the work arrays hold.
inline constexpr std::int32_t longest = 9999;

}  // namespace quantelo::schedule
