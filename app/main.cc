#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  if (argc > 1) return quantelo::answeroption(argv[1]);
  return quantelo::runsession().status;
}
