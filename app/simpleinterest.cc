// The simple interest menu: exact and ordinary simple interest, the present
// value of a debt, and the formulas used.
#include <array>
#include <string_view>

#include "app/calculator.h"
#include "app/dialogue.h"
#include "console/runerror.h"
#include "console/standardfiles.h"

namespace quantelo {

using console::sysout;
using dialogue::askinteger;
using dialogue::askrate;
using dialogue::askreal;
using dialogue::textline;

namespace {

constexpr std::string_view daysprompt = "Interest Days?: ";

constexpr std::array<console::fixedline<51>, 7> menutexts = {{
    "TYPE OF SIMPLE INTEREST                           ",
    "                                                  ",
    "1     -  EXACT SIMPLE INTEREST -- 365/366 Days    ",
    "2     -  ORDINARY SIMPLE INTEREST -- 360 Days     ",
    "3     -  PRESENT VALUE OF DEBT -- 360 Days        ",
    "4     -  SHOW FORMULAES                           ",
    "0     -  BACK TO MAIN MENU                        ",
}};
constexpr auto menulines = console::views(menutexts);

struct formulaline {
  std::int32_t row;
  console::fixedline<57> text;
};

constexpr std::array<formulaline, 7> formulalines = {{
    {4, "Exact Simple Interest:                                  "},
    {6, "Interest := Principal*.01*RateOfInterest*Days/DaysInYear"},
    {9, "Ordinary Simple Interest:                               "},
    {11, "Interest := Principal*.01*RateOfInterest*Days/360       "},
    {14, "AccumulatedValue := Principal + Interest                "},
    {17, "PresentValueOfDebt :=                                   "},
    {18, "FutureValue/(  1+ (.01*RateOfInterest*Days/360)  )      "},
}};

void resultline(std::string_view label, double value, std::int32_t width) {
  sysout.outtext(label);
  sysout.outfix(value, 2, width);
  sysout.outimage();
}

// The wait at "Hit ENTER to continue" under a calculation's results.
void waitunderresults(screen& scr, const char* calculation) {
  dialogue::during(calculation, "waiting for Enter");
  scr.enter();
}

}  // namespace

calculator::place calculator::smenu1() {
  option1 = submenu("simple interest menu", menulines, {2, 20}, {12, 26});
  switch (option1) {
    case 0: return place::menu;
    case 1: exactsimpleinterest(); break;
    case 2: ordinarysimpleinterest(); break;
    case 3: debtpresentvalue(); break;
    case 4: showformulas(); break;
    default: invalidoption("simple interest menu"); break;
  }
  return place::smenu1;
}

// Exact and ordinary simple interest ask the same questions from a
// different first row; only the exact one asks for the length of the year.
void calculator::simpleinterest(const char* calculation, std::int32_t firstrow, bool askyear,
                                std::int32_t width) {
  scr.movecursorto(firstrow, 0);
  p = askreal(calculation, "Principal?: ");
  scr.movecursorto(firstrow + 1, 0);
  r = askrate(frm, calculation);
  scr.movecursorto(firstrow + 2, 0);
  d = askinteger(calculation, daysprompt);
  if (askyear) {
    scr.movecursorto(firstrow + 3, 0);
    yearlength = askinteger(calculation, "Days in Year 365 or 366?: ");
  }
  std::int32_t year = askyear ? yearlength : 360;
  dialogue::during(calculation, "computing the results");
  scr.colr(scr.green, scr.black);
  interest = frm.interest_amount(p, r, d, year);
  scr.movecursorto(18, 0);
  resultline("The Interest is:          ", interest, width);
  accumulatedvalue = frm.accumulated_value(p, r, d, year);
  scr.movecursorto(19, 0);
  resultline("The Accumulated Value is: ", accumulatedvalue, width);
  waitunderresults(scr, calculation);
}

void calculator::exactsimpleinterest() {
  simpleinterest("exact simple interest", 13, true, 40);
  scr.colr(scr.red, scr.black);
}

void calculator::ordinarysimpleinterest() {
  simpleinterest("ordinary simple interest", 14, false, 42);
  scr.colr(scr.red, scr.white);
}

void calculator::debtpresentvalue() {
  constexpr char calculation[] = "present value of debt";
  scr.movecursorto(14, 0);
  fv = askreal(calculation, "Future Value?: ");
  scr.movecursorto(15, 0);
  r = askrate(frm, calculation);
  scr.movecursorto(16, 0);
  d = askinteger(calculation, daysprompt);
  dialogue::during(calculation, "computing the result");
  scr.colr(scr.green, scr.black);
  presentvalueofdebt = frm.present_value(fv, r, d);
  scr.movecursorto(17, 0);
  resultline("The Present Value is:          ", presentvalueofdebt, 42);
  waitunderresults(scr, calculation);
  scr.colr(scr.red, scr.black);
}

void calculator::showformulas() {
  constexpr char formulasscreen[] = "simple interest formulas";
  dialogue::during(formulasscreen, "drawing the screen");
  scr.colr(scr.white, scr.black);
  scr.eraseandhome();
  scr.colr(scr.white, scr.black);
  for (const formulaline& line : formulalines) {
    scr.movecursorto(line.row, 4);
    textline(line.text);
  }
  scr.movecursorto(21, 4);
  scr.colr(scr.green, scr.black);
  dialogue::during(formulasscreen, "waiting for Enter");
  scr.nocursorenter();
  scr.colr(scr.red, scr.black);
}

}  // namespace quantelo
