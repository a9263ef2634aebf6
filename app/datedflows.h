// The dated cash flows of the advanced calculations: the amounts and their
// dates, typed or read from files, then XNPV at a rate and every rate that
// makes it 0.
#pragma once

#include "app/topicmenu.h"

namespace quantelo::topic {

void datedflows(calculation& c);

}  // namespace quantelo::topic
