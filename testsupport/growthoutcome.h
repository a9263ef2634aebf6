// The program's outcome of one compound interest or continuous compounding
// calculation, for the exact model's difference() (exactgrowth.h): the
// differential tests and the fuzz target take it the same way.
#pragma once

#include <string>
#include <vector>

#include "console/runerror.h"
#include "testsupport/exactgrowth.h"

namespace exactmodel {

// The values run returns, or the number of the error that ended it.
template <class Run>
programresults programresultsof(Run run) {
  programresults o;
  try {
    o.values = run();
  } catch (const console::runerror& e) {
    o.error = e.number();
  }
  return o;
}

}  // namespace exactmodel
