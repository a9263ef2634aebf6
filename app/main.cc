#include "app/calculator.h"
#include "app/options.h"
#include "app/signals.h"
#include "console/endofrun.h"
#include "console/runerror.h"

int main(int argc, char** argv) {
  if (argc > 1) return quantelo::answeroption(argv[1]);
  quantelo::installsignalhandlers();
  try {
    quantelo::calculator calc;
    calc.run();
  } catch (const console::runerror& e) {
    quantelo::resetterminalforreport();
    console::errorend(e);
  }
  console::endrun();
}
