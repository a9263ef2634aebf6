// A calculation's values as the program shows them against an exact
// model's, for the differentials of the topics whose models give each value
// as a bracket: the same domain error, or each value shown alike, unless
// the model's value lies so near a tie of its last digit that the bracket
// cannot say which way it rounds.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "testsupport/digits.h"
#include "testsupport/exactshown.h"
#include "testsupport/programresults.h"
#include "testsupport/programshown.h"

namespace testsupport {

// How a value is shown: its decimals, of the value times 10^scale.
struct shownformat {
  int decimals;
  int scale;
};

// What a differential compared, left undecided near a tie or at the edge
// of a domain, and met as domain errors.
struct tally {
  int compared = 0;
  int neartie = 0;
  int domain = 0;
};

// Model: results with values (brackets), error and nearedge. Program
// returns the values or throws the program's error. neartie(i, expected)
// says whether value i lies too near a tie to be compared.
template <class Model, class Program, class NearTie>
void compareshown(const std::string& what, const Model& model, const std::vector<shownformat>& formats,
                  Program program, NearTie neartie, tally& t) {
  if (model.nearedge) {
    ++t.neartie;
    return;
  }
  programresults got = resultsof(program);
  if (model.error != 0 || got.error != 0) {
    ++t.domain;
    ASSERT_EQ(got.error, model.error) << what;
    return;
  }
  for (std::size_t i = 0; i < formats.size(); ++i) {
    exactmodel::shownvalue expected =
        exactmodel::roundedshown(model.values[i], formats[i].decimals, formats[i].scale);
    if (neartie(i, expected)) {
      ++t.neartie;
      continue;
    }
    ++t.compared;
    ASSERT_EQ(programshown(got.values[i], formats[i].decimals, formats[i].scale), expected.text)
        << what << ", value " << i;
  }
}

// The inputs of a case, for its failure message: the reals with all their
// digits, then the whole numbers.
inline std::string describe(std::initializer_list<double> reals,
                            std::initializer_list<std::int32_t> ints) {
  std::string s;
  for (double r : reals) s += g17(r) + " ";
  for (std::int32_t i : ints) s += std::to_string(i) + " ";
  return s;
}

}  // namespace testsupport
