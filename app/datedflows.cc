#include "app/datedflows.h"

#include "app/flowentry.h"
#include "formula/cashflows.h"

namespace quantelo::topic {

void datedflows(calculation& c) {
  datedseries series;
  if (!series.ask(c)) return;
  double rate = c.askrate("Rate, per cent a year?: ");
  cashflows::checkrate(rate);
  // How many rows the results take depends on how many rates there are.
  c.during("computing the results");
  cashflows::everyrate found = cashflows::everyxirr(series.amounts(), series.days());
  c.results(1 + raterows(found));
  c.showamount("XNPV, year of 365 days:", cashflows::xnpv(series.amounts(), series.days(), rate));
  showrates(c, found, "Rates found, % a year:");
  c.finish();
}

}  // namespace quantelo::topic
