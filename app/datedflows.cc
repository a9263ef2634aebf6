// Placeholder, replaced by the dialogue of the dated cash flows.
#include "app/datedflows.h"

namespace quantelo::topic {

void datedflows(calculation& c) { c.norate(); }

}  // namespace quantelo::topic
