#include "formula/formula.h"

#include <optional>

#include "formula/calendar.h"
#include "formula/percent.h"

#include "console/domainerrors.h"
#include "console/infile.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "console/text.h"

namespace quantelo {

using console::extended;
using console::fpwatch;
using console::rounded;
using console::sysin;
using console::sysout;

namespace {

constexpr double yearof360 = 360.0;  // divides extended values only
constexpr double percent = 0.01;     // the double nearest 0.01
// The line buffer of a data file, and the characters of a typed answer.
constexpr std::size_t filelinelength = 30;
constexpr std::int32_t typedlinelength = 80;

// One series typed at the keyboard, one value per line after two lines of
// instructions, until a value that is no observation. a(1) starts as a
// placeholder observation so that the first test passes.
template <class T, class Read, class IsObservation>
std::int32_t readseries(formula& f, console::workarray<T>& a, const char* instruction, Read read,
                        IsObservation isobservation) {
  sysout.outtext("Type the observations - ONE PER LINE!!!");
  sysout.outimage();
  sysout.outtext(instruction);
  sysout.outimage();
  f.index1 = 1;
  f.index2 = 1;
  a(1) = T{1};
  while (isobservation(a(f.index2))) {
    sysin.inimage();
    T& slot = a(f.index1);  // the bounds are checked before the line is read
    slot = read();
    f.index1 = f.index1 + 1;
    f.index2 = f.index1 - 1;
  }
  if (f.index2 == 1) {
    sysout.outtext("You did not type any observations!");
    sysout.outimage();
  }
  return f.index2 - 1;
}

// The first number of each line of a data file into a(1), a(2), ...;
// blank lines are passed over. A file that cannot be opened reads as empty,
// and opened says whether it could.
template <class T, class Read>
void readfile(formula& f, bool& opened, std::string filename, console::workarray<T>& a, Read read) {
  f.index1 = 0;
  opened = false;
  console::infile file(std::move(filename));
  opened = file.open(console::blanks(filelinelength));
  for (;;) {
    f.index1 = f.index1 + 1;
    if (file.endfile()) break;
    file.inimage();
    if (file.endfile() || !file.finditem()) break;
    T& slot = a(f.index1);
    slot = read(file);
  }
  file.close();
}

// The rest of the line from the next item on: a date, with nothing but
// blanks after it.
std::optional<calendar::date> dateonline(console::infile& file, std::size_t length) {
  return calendar::readdate(file.intext(static_cast<int>(length - (file.pos() - 1))));
}

}  // namespace

double percentasfraction(double typed) {
  fpwatch watch(typed);
  return watch.result(extended{typed} * percent);
}

double formula::rate_of_interest() {
  console::prompt(rate_of_interest_prompt);
  return percentasfraction(sysin.inreal());
}

double formula::interest_amount(double principal, double rateofinterest, std::int32_t days,
                                std::int32_t daysinyear) {
  fpwatch watch(principal, rateofinterest);
  double a = rounded(extended{rateofinterest} * principal);
  double b = rounded(extended{a} * days);
  return watch.result(extended{b} / daysinyear);
}

double formula::accumulated_value(double principal, double rateofinterest, std::int32_t days,
                                  std::int32_t daysinyear) {
  fpwatch watch(principal, rateofinterest);
  double a = rounded(extended(days) * rateofinterest);
  extended q = a / extended(daysinyear);
  extended s = 1 + q;
  return watch.result(principal * s);
}

double formula::present_value(double futurevalue, double rateofinterest, std::int32_t days) {
  fpwatch watch(futurevalue, rateofinterest);
  double a = rounded(extended(days) * rateofinterest);
  extended q = extended{a} / yearof360;
  extended s = 1 + q;
  return watch.result(futurevalue / s);
}

std::string formula::prompt_for_text(std::string prompt, std::int32_t max_text_length) {
  console::prompt(prompt);
  return console::strip(sysin.intext(max_text_length));
}

std::int32_t formula::read_in_reals(realarray& inrealarray) {
  return readseries(
      *this, inrealarray, "Type      0      after the last observation!",
      [] { return sysin.inreal(); }, [](double v) { return v > 0; });
}

std::int32_t formula::read_in_reals1(realarray& inrealarray) {
  return readseries(
      *this, inrealarray, "Type    -1      after the last observation!",
      [] { return sysin.inreal(); }, [](double v) { return v > -1; });
}

std::int32_t formula::read_in_integers(integerarray& inintegerarray) {
  return readseries(
      *this, inintegerarray, "Type   0    after the last observation!",
      [] { return sysin.inint(); }, [](std::int32_t v) { return v > 0; });
}

void formula::read_file_to_array(std::string filename, realarray& inrealarray) {
  readfile(*this, lastfileopened_, std::move(filename), inrealarray,
           [](console::infile& file) { return file.inreal(); });
}

void formula::read_file_to_integers(std::string filename, integerarray& inintegerarray) {
  readfile(*this, lastfileopened_, std::move(filename), inintegerarray,
           [](console::infile& file) { return file.inint(); });
}

void formula::read_file_to_dates(std::string filename, integerarray& days) {
  readfile(*this, lastfileopened_, std::move(filename), days, [](console::infile& file) {
    std::optional<calendar::date> d = dateonline(file, filelinelength);
    if (!d) throw console::runerror(console::err::datefileline, file.filename());
    return calendar::daynumber(*d);
  });
}

void formula::read_n_reals(realarray& inrealarray, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) {
    sysin.inimage();
    double& slot = inrealarray(i);
    slot = sysin.inreal();
  }
}

void formula::read_n_dates(integerarray& days, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) {
    sysin.inimage();
    std::int32_t& slot = days(i);
    slot = calendar::daynumber(calendar::parsedate(sysin.intext(typedlinelength)));
  }
}

double formula::sum_of_accumulated(double rateofinterest, std::int32_t numberofobs,
                                   const integerarray& inintegerarray,
                                   const realarray& inrealarray) {
  fpwatch watch(rateofinterest);
  double sum = 0;
  for (index1 = 1; index1 <= numberofobs; index1 = index1 + 1) {
    double a = rounded(extended{rateofinterest} * inintegerarray(index1));
    extended q = extended{a} / yearof360;
    extended s = 1 + q;
    extended t = inrealarray(index1) * s;
    sum = rounded(sum + t);
  }
  return watch.result(sum);
}

// Interest runs on the unpaid balance. A payment that covers the interest
// accrued since the balance last changed pays it and reduces the balance by
// the rest; one that does not is held without interest and counted with the
// next, while the interest goes on accruing on the same balance. The result
// is the balance with the interest accrued since it last changed, less the
// payments held; a last pair with amount 0 is thus the period up to the due
// date.
double formula::usa_rule(double originaldebt, std::int32_t numberofobs, double rateofinterest,
                         const integerarray& inintegerarray, const realarray& inrealarray1) {
  fpwatch watch(originaldebt, rateofinterest);
  double rest = originaldebt;
  double interest = 0;
  double accrued = 0;
  double payment = 0;
  for (index1 = 1; index1 <= numberofobs; index1 = index1 + 1) {
    double a = rounded(extended{rateofinterest} * rest);
    double b = rounded(extended{a} * inintegerarray(index1));
    interest = rounded(extended{b} / yearof360);
    accrued = rounded(extended{accrued} + interest);
    payment = rounded(inrealarray1(index1) + extended{payment});
    if (accrued <= payment) {
      double c = rounded(extended{accrued} + rest);
      rest = rounded(extended{c} - payment);
      accrued = 0;
      payment = 0;
    }
  }
  double due = rounded(extended{accrued} + rest);
  return watch.result(extended{due} - payment);
}

}  // namespace quantelo
