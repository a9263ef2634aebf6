#include "app/calculator.h"
#include "app/signals.h"
#include "console/runtime.h"

int main() {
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
