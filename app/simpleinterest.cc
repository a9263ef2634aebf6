// The simple interest menu: exact and ordinary simple interest, the present
// value of a debt, and the formulas used.
#include <array>

#include "app/calculator.h"
#include "console/runerror.h"

namespace quantelo {

using console::setlocation;
using console::sysin;
using console::sysout;

namespace {

constexpr std::array<const char*, 7> menulines = {
    "TYPE OF SIMPLE INTEREST                           ",
    "                                                  ",
    "1     -  EXACT SIMPLE INTEREST -- 365/366 Days    ",
    "2     -  ORDINARY SIMPLE INTEREST -- 360 Days     ",
    "3     -  PRESENT VALUE OF DEBT -- 360 Days        ",
    "4     -  SHOW FORMULAES                           ",
    "0     -  BACK TO MAIN MENU                        ",
};

struct formulaline {
  std::int32_t row;
  const char* text;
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

// A question where the cursor stands; its answer is on the next line.
void ask(const char* prompt) {
  sysout.outtext(prompt);
  sysout.breakoutimage();
  sysin.inimage();
}

double askreal(const char* prompt) {
  ask(prompt);
  return sysin.inreal();
}

std::int32_t askinteger(const char* prompt) {
  ask(prompt);
  return sysin.inint();
}

void resultline(const char* label, double value, std::int32_t width) {
  sysout.outtext(label);
  sysout.outfix(value, 2, width);
  sysout.outimage();
}

}  // namespace

calculator::place calculator::smenu1() {
  setlocation("simple interest menu, drawing the screen");
  scr.eraseandhome();
  scr.colr(scr.red, scr.black);
  scr.movecursorto(2, 20);
  for (const char* line : menulines) {
    sysout.outtext(line);
    sysout.outimage();
  }
  scr.movecursorto(12, 26);
  sysout.outtext("CHOOSE OPTION: ");
  sysout.breakoutimage();
  setlocation("simple interest menu, answer to \"CHOOSE OPTION: \"");
  sysin.inimage();
  option1 = sysin.inint();

  if (option1 > 4 || option1 < 0) {
    invalidoption("simple interest menu, notice \"Not a valid option.\"");
    return place::smenu1;
  }
  switch (option1) {
    case 1: exactsimpleinterest(); break;
    case 2: ordinarysimpleinterest(); break;
    case 3: debtpresentvalue(); break;
    case 4: showformulas(); break;
    default: return place::menu;
  }
  return place::smenu1;
}

void calculator::exactsimpleinterest() {
  scr.movecursorto(13, 0);
  setlocation("exact simple interest, question \"Principal?: \"");
  p = askreal("Principal?: ");
  scr.movecursorto(14, 0);
  setlocation("exact simple interest, question \"Rate of Interest in per cent?: \"");
  r = frm.rate_of_interest();
  scr.movecursorto(15, 0);
  setlocation("exact simple interest, question \"Interest Days?: \"");
  d = askinteger("Interest Days?: ");
  scr.movecursorto(16, 0);
  setlocation("exact simple interest, question \"Days in Year 365 or 366?: \"");
  yearlength = askinteger("Days in Year 365 or 366?: ");
  setlocation("exact simple interest, computing the results");
  scr.colr(scr.green, scr.black);
  interest = frm.interest_amount(p, r, d, yearlength);
  scr.movecursorto(18, 0);
  resultline("The Interest is:          ", interest, 40);
  accumulatedvalue = frm.accumulated_value(p, r, d, yearlength);
  scr.movecursorto(19, 0);
  resultline("The Accumulated Value is: ", accumulatedvalue, 40);
  setlocation("exact simple interest, waiting for Enter");
  scr.enter();
  scr.colr(scr.red, scr.black);
}

void calculator::ordinarysimpleinterest() {
  scr.movecursorto(14, 0);
  setlocation("ordinary simple interest, question \"Principal?: \"");
  p = askreal("Principal?: ");
  scr.movecursorto(15, 0);
  setlocation("ordinary simple interest, question \"Rate of Interest in per cent?: \"");
  r = frm.rate_of_interest();
  scr.movecursorto(16, 0);
  setlocation("ordinary simple interest, question \"Interest Days?: \"");
  d = askinteger("Interest Days?: ");
  setlocation("ordinary simple interest, computing the results");
  scr.colr(scr.green, scr.black);
  interest = frm.interest_amount(p, r, d, 360);
  scr.movecursorto(18, 0);
  resultline("The Interest is:          ", interest, 42);
  accumulatedvalue = frm.accumulated_value(p, r, d, 360);
  scr.movecursorto(19, 0);
  resultline("The Accumulated Value is: ", accumulatedvalue, 42);
  setlocation("ordinary simple interest, waiting for Enter");
  scr.enter();
  scr.colr(scr.red, scr.white);
}

void calculator::debtpresentvalue() {
  scr.movecursorto(14, 0);
  setlocation("present value of debt, question \"Future Value?: \"");
  fv = askreal("Future Value?: ");
  scr.movecursorto(15, 0);
  setlocation("present value of debt, question \"Rate of Interest in per cent?: \"");
  r = frm.rate_of_interest();
  scr.movecursorto(16, 0);
  setlocation("present value of debt, question \"Interest Days?: \"");
  d = askinteger("Interest Days?: ");
  setlocation("present value of debt, computing the result");
  scr.colr(scr.green, scr.black);
  presentvalueofdebt = frm.present_value(fv, r, d);
  scr.movecursorto(17, 0);
  resultline("The Present Value is:          ", presentvalueofdebt, 42);
  setlocation("present value of debt, waiting for Enter");
  scr.enter();
  scr.colr(scr.red, scr.black);
}

void calculator::showformulas() {
  setlocation("simple interest formulas, drawing the screen");
  scr.colr(scr.white, scr.black);
  scr.eraseandhome();
  scr.colr(scr.white, scr.black);
  for (const formulaline& line : formulalines) {
    scr.movecursorto(line.row, 4);
    sysout.outtext(line.text);
    sysout.outimage();
  }
  scr.movecursorto(21, 4);
  scr.colr(scr.green, scr.black);
  setlocation("simple interest formulas, waiting for Enter");
  scr.nocursorenter();
  scr.colr(scr.red, scr.black);
}

}  // namespace quantelo
