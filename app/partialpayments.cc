// The partial payments menu: the sum due on the due date of a debt paid
// off in part, by the merchant's rule and by the United States rule, from
// series typed at the keyboard or read from files.
#include <array>
#include <string>
#include <string_view>

#include "app/calculator.h"
#include "app/dialogue.h"
#include "app/seriesdata.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "console/standardfiles.h"

namespace quantelo {

using console::sysout;
using dialogue::textline;

namespace {

constexpr std::array<console::fixedline<47>, 11> menutexts = {{
    "TYPE OF PARTIAL PAYMENTS                      ",
    "                                              ",
    "FINANCIAL OBLIGATIONS                         ",
    "   1     -  Merchant's rule                   ",
    "   2     -  United States Rule                ",
    "                                              ",
    "INSTALLMENT BUYING                            ",
    "   3     -  Installment buying                ",
    "                                              ",
    "   4     -  Show formulaes                    ",
    "   0     -  Back to main menu                 ",
}};
constexpr auto menulines = console::views(menutexts);

// The name of the steps common to both rules (the data questions, reading
// the series, the notices and the sum due) in the error locations.
constexpr char datasteps[] = "partial payments";

}  // namespace

calculator::place calculator::smenu2() {
  option1 = submenu("partial payments menu", menulines, {4, 20}, {18, 20});
  switch (option1) {
    case 0: return place::menu;
    case 1: merchantsrule(); break;
    case 2: unitedstatesrule(); break;
    case 3:
    case 4: break;  // the menu again at once
    default: notimplemented("partial payments menu"); break;
  }
  return place::smenu2;
}

// The three questions and the debt, common to both rules. The debt is read
// without a new line: it may follow the last answer's 80 characters or
// stand on the next line.
void calculator::askdataquestions() {
  answer1 = dialogue::asktext(frm, datasteps, seriesdata::fromfilequestion, 80);
  filename1 = dialogue::asktext(frm, datasteps, "Name of file containing Amounts or Enter? ", 80);
  filename2 = dialogue::asktext(frm, datasteps, "Name of file containing D or Enter? ", 80);
  orgdebt = dialogue::asknextreal(datasteps, "Original debt?");
}

void calculator::merchantsrule() {
  constexpr char calculation[] = "merchant's rule";
  askdataquestions();
  d = console::roundtointeger(dialogue::asknextreal(calculation, "Days to due date?"));
  r = dialogue::askrate(frm, calculation);
  if (!readseries(inrealarr, false)) return;
  dialogue::during(calculation, "computing the sum due");
  sumofaccumulatedpartialpayments = frm.sum_of_accumulated(r, nobs2, inintegerarr, inrealarr);
  p = orgdebt;
  console::fpwatch watch(sumofaccumulatedpartialpayments);
  double debt = frm.accumulated_value(p, r, d, 360);
  sumonduedate = watch.result(console::extended{debt} - sumofaccumulatedpartialpayments);
  showsumonduedate();
}

void calculator::unitedstatesrule() {
  constexpr char calculation[] = "United States rule";
  askdataquestions();
  r = dialogue::askrate(frm, calculation);
  if (!readseries(inrealarr1, true)) return;
  dialogue::during(calculation, "computing the sum due");
  sumonduedate = frm.usa_rule(orgdebt, nobs2, r, inintegerarr, inrealarr1);
  showsumonduedate();
}

// Where one series comes from and what is said about it: the heading shown
// above it when it is typed, and the words of the locations while it is
// read from its file and while it is typed.
struct seriessource {
  const std::string& filename;
  const char* heading;
  const char* reading;
  const char* typing;
};

// Fills one series: from its file when the data come from files and a file
// was named, else typed at the keyboard. False, after a notice, when a
// file gave no numbers.
template <class Fromfile, class Typed>
bool calculator::readone(const seriessource& source, bool fromfiles, std::int32_t& count,
                         Fromfile fromfile, Typed typed) {
  if (fromfiles && !source.filename.empty()) {
    dialogue::during(datasteps, source.reading);
    fromfile(source.filename);
    count = frm.index1 - 1;
    return filegavenumbers(source.filename, count);
  }
  textline(source.heading);
  dialogue::during(datasteps, source.typing);
  count = typed();
  return true;
}

// Fills the amounts and the day counts. The file names are asked for
// either way, so that the questions are the same whatever the first
// answer; they are used only for data from files. False, after a notice,
// when they cannot be computed on.
bool calculator::readseries(realarray& amounts, bool zeroamounts) {
  bool fromfiles = seriesdata::datafromfiles(answer1);
  return readone(
             {filename1, "ARRAY OF PARTIAL PAYMENTS", "reading the file of amounts",
              "typing the amounts"},
             fromfiles, nobs1,
             [&](const std::string& name) { frm.read_file_to_array(name, amounts); },
             [&] {
               return zeroamounts ? frm.read_in_reals1(amounts) : frm.read_in_reals(amounts);
             }) &&
         readone(
             {filename2, "ARRAY OF INTEREST DAYS", "reading the file of interest days",
              "typing the interest days"},
             fromfiles, nobs2,
             [&](const std::string& name) { frm.read_file_to_integers(name, inintegerarr); },
             [&] { return frm.read_in_integers(inintegerarr); }) &&
         serieslengthsagree();
}

// Whether the file just read gave numbers. One that gave none either could
// not be opened (for whatever reason the system refused it) or holds none;
// a notice says which.
bool calculator::filegavenumbers(const std::string& filename, std::int32_t count) {
  if (count > 0) return true;
  notice(seriesdata::unusablefile(filename, frm.lastfileopened(), "numbers"),
         seriesdata::nothingcomputed);
  return false;
}

// Each amount belongs with the day count of the same place, so the two
// series must be equally long.
bool calculator::serieslengthsagree() {
  if (nobs1 == nobs2) return true;
  notice(seriesdata::lengthsgiven(nobs1, "amount", nobs2, "day count"), seriesdata::equallylong);
  return false;
}

void calculator::notice(const std::string& first, const std::string& second) {
  dialogue::during(datasteps, "notice about the data");
  scr.eraseandhome();
  scr.movecursorto(10, 5);
  textline(first);
  scr.movecursorto(12, 5);
  textline(second);
  scr.enter();
}

void calculator::showsumonduedate() {
  dialogue::during(datasteps, "showing the sum due");
  scr.eraseandhome();
  scr.movecursorto(19, 0);
  sysout.outtext("Sum due on due data is:          ");
  sysout.outfix(sumonduedate, 2, 42);
  sysout.outimage();
  scr.enter();
  scr.colr(scr.red, scr.black);
}

}  // namespace quantelo
