#include <optional>

#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  quantelo::runsettings chosen;
  if (std::optional<int> status = quantelo::answerarguments(argc, argv, chosen)) return *status;
  quantelo::installlastresorts();
  return quantelo::runsession(chosen).status;
}
