#include <optional>

#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  if (std::optional<int> status = quantelo::answerarguments(argc, argv)) return *status;
  quantelo::installlastresorts();
  return quantelo::runsession().status;
}
