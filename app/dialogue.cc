#include "app/dialogue.h"

#include "console/runerror.h"
#include "console/standardfiles.h"
#include "formula/formula.h"

namespace quantelo::dialogue {

using console::setlocation;
using console::sysin;
using console::sysout;

namespace {

constexpr char chooseprompt[] = "CHOOSE OPTION: ";

// "<where>, <kind> \"<text>\"": where the errors are reported to happen.
void at(std::string_view where, std::string_view kind, std::string_view text) {
  setlocation(std::string(where) + ", " + std::string(kind) + " \"" + std::string(text) + "\"");
}

void atquestion(std::string_view calculation, std::string_view prompt) {
  at(calculation, "question", prompt);
}

// The prompt where the cursor stands, with no line end, and the next
// input line.
void prompt(std::string_view text) {
  sysout.outtext(text);
  sysout.breakoutimage();
  sysin.inimage();
}

}  // namespace

std::int32_t choose(std::string_view menu) {
  sysout.outtext(chooseprompt);
  sysout.breakoutimage();
  at(menu, "answer to", chooseprompt);
  sysin.inimage();
  return sysin.inint();
}

double askreal(std::string_view calculation, std::string_view text) {
  atquestion(calculation, text);
  prompt(text);
  return sysin.inreal();
}

std::int32_t askinteger(std::string_view calculation, std::string_view text) {
  atquestion(calculation, text);
  prompt(text);
  return sysin.inint();
}

double askrate(formula& frm, std::string_view calculation) {
  atquestion(calculation, formula::rate_of_interest_prompt);
  return frm.rate_of_interest();
}

std::string asktext(formula& frm, std::string_view calculation, const std::string& text,
                    std::int32_t length) {
  atquestion(calculation, text);
  return frm.prompt_for_text(text, length);
}

double asknextreal(std::string_view calculation, std::string_view text) {
  textline(text);
  atquestion(calculation, text);
  return sysin.inreal();
}

void atnotice(std::string_view where, std::string_view text) { at(where, "notice", text); }

void textline(std::string_view text) {
  sysout.outtext(text);
  sysout.outimage();
}

}  // namespace quantelo::dialogue
