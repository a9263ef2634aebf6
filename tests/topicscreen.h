// The bytes of the menus of the table of topics (--all-topics), built from
// the rules that every such menu follows, so that a topic's session test
// reads like its screen: the menu, the questions one per row under it, the
// results one per row after a blank row, the wait.
#pragma once

#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"

namespace topicscreen {

using namespace screenbytes;

// A run with --all-topics.
inline session::outcome run(const std::string& input) {
  session::launch how;
  how.args = {"--all-topics"};
  return session::run(input, nullptr, how);
}

// A topic's menu as its user sees it: its number at the main menu, its
// title and the texts of its calculations.
struct topicmenu {
  int number;
  std::string title;
  std::vector<std::string> choices;

  // The title, a blank line, the calculations, the formula screen and the
  // way back, from row 2; the prompt three rows below them.
  int promptrow() const { return 2 + static_cast<int>(choices.size()) + 4 + 3; }
};

// "N     -  TEXT".
inline std::string numbered(std::size_t number, const std::string& text) {
  std::string n = std::to_string(number);
  return n + std::string(6 - n.size(), ' ') + "-  " + text;
}

// The menu, cleared and drawn in black on red, up to its prompt.
inline std::string menuscreen(const topicmenu& m) {
  std::string s = erase() + colr(red, black) + at(2, 20) + line(m.title) + line("");
  for (std::size_t i = 0; i < m.choices.size(); ++i) s += line(numbered(i + 1, m.choices[i]));
  s += line(numbered(m.choices.size() + 1, "SHOW FORMULAES")) + line("0     -  BACK TO MAIN MENU");
  return s + at(m.promptrow(), 26) + prompt(text("choose"));
}

// From the main menu into the topic, the given bytes, then 0 back to the
// main menu and 0 there.
inline std::string throughmenu(const topicmenu& m, const std::string& between) {
  return mainmenu() + erase() + colr(red, black) + menuscreen(m) + between + mainmenu() + erase() +
         exitsequence();
}

struct result {
  std::string label;
  std::string value;
};

// A result row: the label in 26 characters (a longer one whole), the value
// right-justified in 40.
inline std::string resultline(const result& r) {
  std::string label = r.label + std::string(r.label.size() < 26 ? 26 - r.label.size() : 0, ' ');
  return line(label + field(r.value, 40));
}

// What a calculation writes until its wait or its end: the questions from
// two rows below the prompt, one a row from column 0; then, after a blank
// row, the results in black on green. Rows run to 23: a question or the
// block of results that does not fit clears the screen and starts at row 1.
// With until = "questions", the bytes end after the last prompt; with
// "colours", after the results' colours.
struct calc {
  std::vector<std::string> prompts;
  std::vector<result> results;
  std::string until = {};
};

// The rows of a calculation, from two rows below the menu's prompt: a
// block of rows that does not fit above row 24 clears the screen (into
// out) and starts at row 1.
struct rows {
  std::string& out;
  int row;
  int next(int count) {
    if (row + count - 1 > 23) {
      out += erase();
      row = 1;
    }
    int first = row;
    row += count;
    return first;
  }
};

inline std::string calculation(const topicmenu& m, const calc& c) {
  std::string out;
  rows placed{out, m.promptrow() + 2};
  auto next = [&](int count) { return placed.next(count); };
  int& row = placed.row;
  for (const std::string& p : c.prompts) out += at(next(1), 0) + prompt(p);
  if (c.until == "questions") return out;
  row = next(static_cast<int>(c.results.size()) + 1) + 1;
  out += colr(green, black);
  if (c.until == "colours") return out;
  for (const result& r : c.results) out += at(row++, 0) + resultline(r);
  return out + enter() + colr(red, black);
}

// The input of one calculation from the main menu: the topic, the choice,
// the answers, Enter at the wait, then 0 at the topic's menu and at the
// main menu.
inline std::string input(const topicmenu& m, int choice, const std::vector<std::string>& answers) {
  std::string s = std::to_string(m.number) + "\n" + std::to_string(choice) + "\n";
  for (const std::string& a : answers) s += a + "\n";
  return s + "\n0\n0\n";
}

// A calculation that ends normally: its choice, the answers in the order
// of its questions, and what it shows.
struct resultcase {
  const char* name;
  int choice;
  std::vector<std::string> typed;
  calc shown;
};

inline void PrintTo(const resultcase& c, std::ostream* os) { *os << c.name; }

// The whole session: into the menu, the calculation, the menu again, and
// back out.
inline void expectresult(const topicmenu& m, const resultcase& c) {
  session::outcome o = run(input(m, c.choice, c.typed));
  session::expectnormalend(o);
  EXPECT_EQ(o.out, throughmenu(m, calculation(m, c.shown) + menuscreen(m)));
}

// An answer that ends the run: the prompts written before it ends (the
// last is the question answered), and the report's number.
struct errorcase {
  const char* name;
  int choice;
  std::vector<std::string> typed;
  std::vector<std::string> prompts;
  int error;
};

inline void PrintTo(const errorcase& c, std::ostream* os) { *os << c.name; }

// The bytes up to that question, and the report that names the menu
// (as the locations call it) and the question.
inline void expectendsat(const topicmenu& m, const std::string& menuname, const errorcase& c) {
  std::string typed = std::to_string(m.number) + "\n" + std::to_string(c.choice) + "\n";
  for (const std::string& t : c.typed) typed += t + "\n";
  session::outcome o = run(typed);
  EXPECT_EQ(o.out, mainmenu() + erase() + colr(red, black) + menuscreen(m) +
                       calculation(m, {c.prompts, {}, "questions"}));
  session::expectreport(o, {c.error, "", {menuname + ", question \"" + c.prompts.back() + "\""}});
}

}  // namespace topicscreen
