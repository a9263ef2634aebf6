// The bytes that the calculator's screens put on standard output, built
// from the same operations as the screens are described with, so that an
// expected session reads like the screen layouts: a cursor position, a
// colour pair, a line, a prompt. The texts come from tests/screentexts.txt
// and the calculations' steps from tests/dialogues.txt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/testtexts.h"

namespace screenbytes {

using testsupport::text;
using testsupport::texts;

// The terminal's colours, as the screen object numbers them.
enum colour : int { black = 0, red, green, yellow, blue, magneta, cyan, white };

inline colour colournamed(std::string_view name) {
  static constexpr std::string_view names[] = {"black", "red",     "green", "yellow",
                                               "blue",  "magneta", "cyan",  "white"};
  for (int c = 0; c < 8; ++c) {
    if (names[c] == name) return static_cast<colour>(c);
  }
  throw std::runtime_error("no colour " + std::string(name));
}

inline const std::string esc = "\x1b[";

// The cursor to (row, col): ESC[row;colf.
inline std::string at(int row, int col) {
  return esc + std::to_string(row) + ";" + std::to_string(col) + "f";
}

// The background colour, then the text colour: ESC[4bm then ESC[3tm.
inline std::string colr(int background, int textcolour) {
  return esc + std::to_string(background + 40) + "m" + esc + std::to_string(textcolour + 30) + "m";
}

inline std::string erase() { return esc + "2J"; }
inline std::string reset() { return esc + "0m"; }

// A finished output line: its characters up to the last non-blank one,
// then CR LF. The menu texts are kept padded with blanks; the
// padding never reaches the terminal.
inline std::string line(std::string_view t) {
  std::size_t end = t.find_last_not_of(' ');
  std::string out(end == std::string_view::npos ? std::string_view{} : t.substr(0, end + 1));
  return out + "\r\n";
}

// A prompt: written exactly, trailing blanks included, with no line end.
inline std::string prompt(std::string_view t) { return std::string(t); }

// A value edited into a field of width characters, blanks in front.
inline std::string field(std::string_view value, std::size_t width) {
  std::string out(value.size() < width ? width - value.size() : 0, ' ');
  return out + std::string(value);
}

// The wait at row 24, column 15.
inline std::string enter() { return at(24, 15) + text("hitenter"); }

// The notice of a topic that is not worked out, and its wait.
inline std::string notimplemented() {
  return erase() + at(10, 30) + line(text("notimplemented")) + enter();
}

// The notice of a choice that is not on a menu, written over the menu.
inline std::string notvalid() {
  return at(14, 26) + line(text("notvalid")) + at(17, 26) + text("hitenter");
}

// The main menu up to its prompt; the answer is read next, and whatever
// it is, erase() follows.
inline std::string mainmenu() {
  std::string s = colr(cyan, black) + erase() + colr(yellow, black);
  s += at(1, 23) + line(text("title"));
  s += at(2, 17) + line(text("noticeline"));
  s += at(3, 17) + line(text("addressline"));
  s += at(6, 28) + colr(yellow, black) + line(text("mainheading"));
  s += line("");
  for (const std::string& topic : texts("topic")) s += line(topic);
  return s + at(28, 26) + prompt(text("choose"));
}

// After the answer 0 at the main menu and its erase().
inline std::string exitsequence() {
  return erase() + colr(black, white) + reset() + erase() + colr(black, white) + reset();
}

// The simple interest menu up to its prompt.
inline std::string simplemenu() {
  std::string s = erase() + colr(red, black) + at(2, 20);
  for (const std::string& t : texts("simplemenu")) s += line(t);
  return s + at(12, 26) + prompt(text("choose"));
}

// The partial payments menu up to its prompt.
inline std::string partialmenu() {
  std::string s = erase() + colr(red, black) + at(4, 20);
  for (const std::string& t : texts("partialmenu")) s += line(t);
  return s + at(18, 20) + prompt(text("choose"));
}

// What a calculation of tests/dialogues.txt shows, as far as shown says.
struct shown {
  std::vector<std::string> results = {};  // the values of its result steps, in order
  // For each series step in order: whether it is typed (false: it comes
  // from a file, and nothing of it is shown) and whether it ends at once.
  std::vector<bool> typed = {true, true};
  std::vector<bool> empty = {false, false};
  // When not empty, the last step shown: the first whose text name or kind
  // this is (so "principal", "colours", "erase").
  std::string until = {};
};

inline std::string calculation(std::string_view name, const shown& s) {
  const testsupport::dialogue& d = testsupport::dialogueof(name);
  std::string out;
  std::size_t result = 0;
  std::size_t series = 0;
  for (const testsupport::step& step : d.steps) {
    if (step.kind == "ask") {
      if (step.row >= 0) out += at(step.row, step.col);
      out += prompt(step.text);
    } else if (step.kind == "text") {
      out += prompt(step.text);
    } else if (step.kind == "line") {
      out += line(step.text);
    } else if (step.kind == "series") {
      std::size_t k = series++;
      if (k >= s.typed.size() || s.typed[k]) {
        out += line(step.text) + line(text("onepervalue")) + line(step.end);
        if (k < s.empty.size() && s.empty[k]) out += line(text("noobservations"));
      }
    } else if (step.kind == "colours") {
      out += colr(colournamed(step.background), colournamed(step.foreground));
    } else if (step.kind == "erase") {
      out += erase();
    } else if (step.kind == "result") {
      if (result >= s.results.size()) throw std::runtime_error("too few results for " + d.name);
      out += at(step.row, step.col) + line(step.text + field(s.results[result++], step.width));
    } else if (step.kind == "enter") {
      out += enter();
    }
    if (!s.until.empty() && (step.name == s.until || step.kind == s.until)) return out;
  }
  if (!s.until.empty()) throw std::runtime_error("no step " + s.until + " in " + d.name);
  return out;
}

}  // namespace screenbytes
