// The calculator's questions. Each writes its prompt, reads the answer and
// tells the error reports which question is being answered, in words made
// from the prompt it wrote:
//   <calculation>, question "<prompt>"
//   <menu>, answer to "<prompt>"
// so that a reworded prompt is reported as it now reads. An answer is read
// with inimage and then one item, so that whatever follows the item on its
// line is never used; only asknextreal reads on from where the last answer
// ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/fixedline.h"

namespace quantelo {
class formula;
}

namespace quantelo::dialogue {

// The choice at a menu: its prompt where the cursor stands, then an
// integer from the next input line. The question is named once the prompt
// has gone out, so that a failed write counts as drawing the menu.
std::int32_t choose(std::string_view menu);

// Questions where the cursor stands, answered on the next input line; the
// question is named before its prompt is written.
double askreal(std::string_view calculation, std::string_view prompt);
std::int32_t askinteger(std::string_view calculation, std::string_view prompt);
// The rate, which frm.rate_of_interest asks.
double askrate(formula& frm, std::string_view calculation);
// A text answer, which frm.prompt_for_text asks.
std::string asktext(formula& frm, std::string_view calculation, const std::string& prompt,
                    std::int32_t length);

// A question written as a line of its own; the answer is the next number
// of the input from where the last answer ended, on the same input line
// or the lines after it. The question is named once its line has gone out.
double asknextreal(std::string_view calculation, std::string_view prompt);

// Errors are reported as happening while the notice of that text is shown.
void atnotice(std::string_view where, std::string_view text);

// Errors are reported as happening at "<where>, <what>".
void during(std::string_view where, std::string_view what);

// A line of text, ended with a line end.
void textline(std::string_view text);
void textline(const console::lineview& line);

}  // namespace quantelo::dialogue
