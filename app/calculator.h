// The calculator: the main menu and the two worked-out submenus, on the
// objects that start-up created.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/runsettings.h"
#include "console/fixedline.h"
#include "formula/formula.h"
#include "screen/screen.h"

namespace quantelo {

// Where one series of the partial payments comes from.
struct seriessource;

class calculator {
 public:
  // On the three work arrays, the screen object and the formula object,
  // which live for the whole run, and the choices of the command line.
  calculator(realarray& reals, realarray& reals1, integerarray& integers, screen& s, formula& f,
             const runsettings& chosen)
      : inrealarr(reals),
        inrealarr1(reals1),
        inintegerarr(integers),
        scr(s),
        frm(f),
        alltopics(chosen.alltopics) {}
  // Runs the menus until the answer 0 at the main menu, and returns after
  // restoring the terminal.
  void run();

 private:
  enum class place { menu, smenu1, smenu2, exit };
  struct position {
    std::int32_t row;
    std::int32_t col;
  };

  place menu();
  std::int32_t submenu(const char* menu, std::span<const console::lineview> lines,
                       position first, position prompt);
  void invalidoption(const char* menu);
  void notimplemented(const char* menu);
  void exitsequence();

  place smenu1();
  void simpleinterest(const char* calculation, std::int32_t firstrow, bool askyear,
                      std::int32_t width);
  void exactsimpleinterest();
  void ordinarysimpleinterest();
  void debtpresentvalue();
  void showformulas();

  place smenu2();
  void merchantsrule();
  void unitedstatesrule();
  void askdataquestions();
  bool readseries(realarray& amounts, bool zeroamounts);
  template <class Fromfile, class Typed>
  bool readone(const seriessource& source, bool fromfiles, std::int32_t& count, Fromfile fromfile,
               Typed typed);
  bool filegavenumbers(const std::string& filename, std::int32_t count);
  bool serieslengthsagree();
  void notice(const std::string& first, const std::string& second);
  void showsumonduedate();

  realarray& inrealarr;
  realarray& inrealarr1;
  integerarray& inintegerarr;
  screen& scr;
  formula& frm;
  // Whether the topics of the table of topics answer at the main menu.
  const bool alltopics;

  // The variables that the menus share; they keep their values all run.
  std::int32_t option = 0;
  std::int32_t option1 = 0;
  std::int32_t d = 0;
  std::int32_t yearlength = 0;
  std::int32_t nobs1 = 0;
  std::int32_t nobs2 = 0;
  double p = 0;
  double r = 0;
  double fv = 0;
  double interest = 0;
  double accumulatedvalue = 0;
  double presentvalueofdebt = 0;
  double orgdebt = 0;
  double sumonduedate = 0;
  double sumofaccumulatedpartialpayments = 0;
  std::string filename1;
  std::string filename2;
  std::string answer1;
};

}  // namespace quantelo
