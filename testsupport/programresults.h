// The calculator's results of one calculation as it shows them, or the
// number of the error that ended it, for the tests that compare a
// calculation of several results with the exact values.
#pragma once

#include <vector>

#include "console/runerror.h"

namespace testsupport {

struct programresults {
  int error = 0;
  std::vector<double> values;
};

// The values run returns, or the error it raised.
template <class Run>
programresults resultsof(Run run) {
  try {
    return {0, run()};
  } catch (const console::runerror& e) {
    return {e.number(), {}};
  }
}

}  // namespace testsupport
