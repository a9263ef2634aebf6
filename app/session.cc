#include "app/session.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "app/calculator.h"
#include "app/signals.h"
#include "console/endofrun.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "formula/formula.h"
#include "screen/screen.h"

namespace quantelo {

namespace {

// A report (of an error, or a message of the last resort), after the
// terminal's reset; returns the status.
template <class Failure>
int reportend(const Failure& failure) noexcept {
  resetterminalforreport();  // the report in the terminal's own colours
  return console::errorend(failure);
}

// Neither the report nor the error takes storage from the heap.
int memoryend() noexcept { return reportend(console::runerror(console::err::memoryexhausted)); }

// A last resort runs once: a failure while it reports ends the process at
// once.
void enteronce() noexcept {
  static bool ending = false;
  if (ending) std::_Exit(1);
  ending = true;
}

// An allocation failed: the run ends here with the memory report, without
// returning to the allocation, so that nothing (a function that may not
// throw, a destructor) ever sees std::bad_alloc. Should the report itself
// need the heap after all, the second failure ends the process at once
// (enteronce).
[[noreturn]] void memoryexhausted() {
  enteronce();
  std::_Exit(memoryend());
}

// An exception that nothing can catch: one that left a function that may
// not throw or a destructor, or one of a kind the program does not catch,
// or one that could not be thrown for want of memory. The program's own
// errors and an exhausted memory are reported as usual; anything else gets
// a report of its own. Either way the terminal is reset and the status is
// 1.
[[noreturn]] void lastresort() {
  enteronce();
  std::exception_ptr current = std::current_exception();
  if (current) {
    try {
      std::rethrow_exception(current);
    } catch (const console::runerror& e) {
      std::_Exit(reportend(e));
    } catch (const std::bad_alloc&) {
      std::_Exit(memoryend());
    } catch (...) {
    }
  } else {
    // Without an exception, most often because one could not be thrown:
    // the memory for it was refused too.
    void* probe = std::malloc(1024);
    if (probe == nullptr) std::_Exit(memoryend());
    std::free(probe);
  }
  std::_Exit(reportend(std::string_view("Internal error: the run cannot go on.")));
}

}  // namespace

void installlastresorts() {
  std::set_new_handler(memoryexhausted);
  std::set_terminate(lastresort);
}

runoutcome runsession(const runsettings& chosen) {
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
    calculator calc(inrealarr, inrealarr1, inintegerarr, scr, frm, chosen);
    calc.run();
  } catch (const console::runerror& e) {
    return {reportend(e), e.number()};
  } catch (const std::bad_alloc&) {
    // Only where no handler ends the run at the failed allocation itself.
    return {memoryend(), console::err::memoryexhausted};
  }
  return {console::endrun(), 0};
}

}  // namespace quantelo
