#include "app/dialogue.h"

#include <string>

#include "console/runerror.h"
#include "console/standardfiles.h"
#include "formula/formula.h"

namespace quantelo::dialogue {

using console::prompt;
using console::setlocation;
using console::sysin;
using console::sysout;

namespace {

constexpr std::string_view chooseprompt = "CHOOSE OPTION: ";

// "<where>, <kind> \"<text>\"": where the errors are reported to happen.
void at(std::string_view where, std::string_view kind, std::string_view text) {
  setlocation({where, ", ", kind, " \"", text, "\""});
}

void atquestion(std::string_view calculation, std::string_view prompt) {
  at(calculation, "question", prompt);
}

}  // namespace

std::int32_t choose(std::string_view menu) {
  sysout.breakouttext(chooseprompt);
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

void during(std::string_view where, std::string_view what) { setlocation({where, ", ", what}); }

void textline(std::string_view text) { sysout.outline(text); }

void textline(const console::lineview& line) { sysout.outline(line); }

}  // namespace quantelo::dialogue
