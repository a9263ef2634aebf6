#include "formula/flowseries.h"

#include "console/domainerrors.h"
#include "console/runerror.h"

namespace quantelo::flowseries {

void checkperiods(std::int32_t n, std::string_view filename) {
  if (n < 1 || n > mostperiods) throw console::runerror(console::err::seriesperiods, filename);
}

void checkflows(std::int32_t n, std::string_view filename) {
  if (n < 1 || n > mostflows) throw console::runerror(console::err::seriesflows, filename);
}

}  // namespace quantelo::flowseries
