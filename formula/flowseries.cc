#include "formula/flowseries.h"

#include "console/domainerrors.h"
#include "console/runerror.h"

namespace quantelo::flowseries {

void checkperiods(std::int32_t n) {
  if (n < 1 || n > mostperiods) throw console::runerror(console::err::seriesperiods);
}

void checkflows(std::int32_t n) {
  if (n < 1 || n > mostflows) throw console::runerror(console::err::seriesflows);
}

void checkfileflows(std::int32_t flows, std::string_view filename) {
  if (flows < 2) throw console::runerror(console::err::flowsfileshort, filename);
}

}  // namespace quantelo::flowseries
