#include "app/topics.h"

namespace quantelo::topic {

namespace {

struct row {
  std::int32_t number;
  submenu run;
};

constexpr row table[] = {
#define QUANTELO_TOPIC(number, name) {number, name},
#include "app/topics.def"
#undef QUANTELO_TOPIC
};

}  // namespace

submenu find(std::int32_t number) {
  for (const row& r : table)
    if (r.number == number) return r.run;
  return nullptr;
}

}  // namespace quantelo::topic
