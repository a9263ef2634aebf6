#include "app/session.h"

#include "app/calculator.h"
#include "app/signals.h"
#include "console/endofrun.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "formula/formula.h"
#include "screen/screen.h"

namespace quantelo {

runoutcome runsession() {
  installsignalhandlers();
  try {
    // Start-up: the work arrays, the page setting of standard output, then
    // the screen and formula objects, in this order.
    realarray inrealarr;
    realarray inrealarr1;
    integerarray inintegerarr;
    console::sysout.linesperpage(-1);  // never divided into pages
    screen scr;
    formula frm;
    calculator calc(inrealarr, inrealarr1, inintegerarr, scr, frm);
    calc.run();
  } catch (const console::runerror& e) {
    resetterminalforreport();
    return {console::errorend(e), e.number()};
  }
  return {console::endrun(), 0};
}

}  // namespace quantelo
