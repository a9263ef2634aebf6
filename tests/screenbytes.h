// The bytes that the calculator's screens put on standard output, built
// from the same operations as the screens are described with, so that an
// expected session reads like the screen layouts: a cursor position, a
// colour pair, a line, a prompt.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace screenbytes {

// The terminal's colour numbers, as the screen object holds them.
enum colour : int { black = 0, red, green, yellow, blue, magneta, cyan, white };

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
inline std::string line(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  std::string out(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
  return out + "\r\n";
}

// A prompt: written exactly, trailing blanks included, with no line end.
inline std::string prompt(std::string_view text) { return std::string(text); }

// A value edited into a field of width characters, blanks in front.
inline std::string field(std::string_view value, std::size_t width) {
  std::string out(value.size() < width ? width - value.size() : 0, ' ');
  return out + std::string(value);
}

inline const std::string hitenter = "Hit ENTER to continue";

// The wait at row 24, column 15.
inline std::string enter() { return at(24, 15) + hitenter; }

// The notice of a topic that is not worked out, and its wait.
inline std::string notimplemented() {
  return erase() + at(10, 30) + line("Not implented") + enter();
}

// The notice of a choice that is not on a menu, written over the menu.
inline std::string notvalid() {
  return at(14, 26) + line("Not a valid option.") + at(17, 26) + hitenter;
}

// The banner's two lines of our own, as app/menu.cc writes them.
inline constexpr std::string_view noticeline = "Simple interest and partial payments calculator";
inline constexpr std::string_view addressline = "Type a topic number, then press Enter";

inline constexpr std::array<std::string_view, 15> topics = {
    " 1   -  CALENDAR FUNCTIONS                              .",
    " 2   -  SIMPLE INTEREST                                 .",
    " 3   -  SIMPLE DISCOUNT                                 .",
    " 4   -  PARTIAL PAYMENTS                                .",
    " 5   -  COMPOUND INTEREST                               .",
    " 6   -  ORDINARY ANNUITIES CERTAIN                      .",
    " 7   -  CONTINOUS AND DISCRET FINANCIAL CLALULATIONS    .",
    " 8   -  AMORTIZATION AND SINKING FUNDS                  .",
    " 9   -  BONDS                                           .",
    " 10  -  ANNUITIES DUE, DEFERRED ANNUITIES, PERPETUITIES .",
    " 11  -  ANNUITY CERTAIN, GENERAL CASE                   .",
    " 12  -  PROJECT EVALUATION                              .",
    " 13  -  EXCHANGE RATE AND INTEREST                      .",
    " 14  -  ADVANCED FINANCIAL CALCULATIONS                 .",
    " 0   -  EXIT                                            .",
};

// The main menu up to its prompt; the answer is read next, and whatever
// it is, erase() follows.
inline std::string mainmenu() {
  std::string s = colr(cyan, black) + erase() + colr(yellow, black);
  s += at(1, 23) + line("QUANTELO VERSION 1.0");
  s += at(2, 17) + line(noticeline);
  s += at(3, 17) + line(addressline);
  s += at(6, 28) + colr(yellow, black) + line("MAIN MENU: ");
  s += line("");
  for (std::string_view topic : topics) s += line(topic);
  return s + at(28, 26) + prompt("CHOOSE OPTION: ");
}

// After the answer 0 at the main menu and its erase().
inline std::string exitsequence() {
  return erase() + colr(black, white) + reset() + erase() + colr(black, white) + reset();
}

// The simple interest menu up to its prompt.
inline std::string simplemenu() {
  static constexpr std::array<std::string_view, 7> lines = {
      "TYPE OF SIMPLE INTEREST                           ",
      "                                                  ",
      "1     -  EXACT SIMPLE INTEREST -- 365/366 Days    ",
      "2     -  ORDINARY SIMPLE INTEREST -- 360 Days     ",
      "3     -  PRESENT VALUE OF DEBT -- 360 Days        ",
      "4     -  SHOW FORMULAES                           ",
      "0     -  BACK TO MAIN MENU                        ",
  };
  std::string s = erase() + colr(red, black) + at(2, 20);
  for (std::string_view text : lines) s += line(text);
  return s + at(12, 26) + prompt("CHOOSE OPTION: ");
}

// The partial payments menu up to its prompt.
inline std::string partialmenu() {
  static constexpr std::array<std::string_view, 11> lines = {
      "TYPE OF PARTIAL PAYMENTS                      ",
      "                                              ",
      "FINANCIAL OBLIGATIONS                         ",
      "   1     -  Merchant's rule                   ",
      "   2     -  United States Rule                ",
      "                                              ",
      "INSTALLMENT BUYING                            ",
      "   3     -  Installment buying                ",
      "                                              ",
      "   4     -  Show formulaes                    ",
      "   0     -  Back to main menu                 ",
  };
  std::string s = erase() + colr(red, black) + at(4, 20);
  for (std::string_view text : lines) s += line(text);
  return s + at(18, 20) + prompt("CHOOSE OPTION: ");
}

}  // namespace screenbytes
