// The texts of the calculator's screens and error reports
// (tests/screentexts.txt) and the description of its calculations
// (tests/dialogues.txt), which the C++ and the Python tests share. An
// unknown name throws, so that a misspelt name fails the test that uses it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The one text of that name.
const std::string& text(std::string_view name);
// The texts given under that name, in order.
const std::vector<std::string>& texts(std::string_view name);
// Texts that carry a number, such as the formula lines and their rows.
struct numberedtext {
  int number;
  std::string text;
};
std::vector<numberedtext> numberedtexts(std::string_view name);

// The message line of error number's report, and whether its report names
// the file (the errors of an operation on a file object); of an error of
// the table or of one of the program's own (49, 107).
const std::string& errormessage(int number);
bool namesfile(int number);
// Every error number of the table (not the program's own).
std::vector<int> errornumbers();
// Every number of the errors of values outside a formula's domain, which
// errormessage knows too.
std::vector<int> domainerrornumbers();

// One step of a calculation (the comment of tests/dialogues.txt).
struct step {
  std::string kind;  // ask, text, line, series, colours, erase, result, enter
  int row = -1;      // ask and result; -1 where the cursor stands
  int col = -1;
  std::string name;    // the name of text in tests/screentexts.txt
  std::string text;    // ask, text, line: the prompt; series: the heading; result: the label
  std::string answer;  // ask, text, line, series: what is typed
  std::string end;     // series: the instruction line that names the stop
  std::string stop;    // series: the value typed after the last
  int width = 0;       // result
  std::string background, foreground;  // colours
};

struct dialogue {
  std::string name;
  int mainchoice = 0;  // at the main menu
  int choice = 0;      // at the submenu
  std::vector<step> steps;
};

const dialogue& dialogueof(std::string_view name);

// The input lines of one calculation, each ended by LF: its choice at the
// submenu, then what each step reads, in order. answer gives the typed
// lines of a step that reads: one for a question; the values of a series,
// after which its stop follows, or nothing at all for a series that comes
// from a file. The wait after the result takes an empty line.
using answers = std::function<std::optional<std::vector<std::string>>(const step&)>;
std::string typedinput(const dialogue& d, const answers& answer);

}  // namespace testsupport
