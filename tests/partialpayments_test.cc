// Whole-program sessions in the partial payments menu (topic 4): both
// rules from the keyboard and from the data files in the fixture folder,
// the notices about unusable data, and the errors met in a data file.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/scratchfolder.h"

namespace {

using namespace screenbytes;

// The two calculations of the menu (tests/dialogues.txt).
constexpr const char* merchants = "merchants";
constexpr const char* unitedstates = "unitedstates";

int choiceof(const char* rule) { return testsupport::dialogueof(rule).choice; }

// Into the menu from the main menu; and the way out after a calculation:
// the menu again, then 0 back to the main menu and 0 there.
std::string intomenu() { return mainmenu() + erase() + colr(red, black) + partialmenu(); }
std::string leaving() { return partialmenu() + mainmenu() + erase() + exitsequence(); }

// The questions of a rule up to the rate; the merchant's rule also asks
// for the days to the due date.
std::string questions(const char* rule) { return calculation(rule, {.until = "rate"}); }

struct sumcase {
  const char* name;
  const char* rule;
  // The answers to "Data from file?" and to the two file-name questions.
  const char* fromfile;
  const char* amountsfile;
  const char* daysfile;
  const char* numbers;  // the lines after the questions: debt (days) and rate
  const char* amounts;  // typed amounts; nullptr when they come from a file
  const char* days;     // typed day counts; nullptr when they come from a file
  const char* sum;      // as shown at row 19
};

std::string typedinput(const sumcase& c) {
  return std::to_string(choiceof(c.rule)) + "\n" + c.fromfile + "\n" + c.amountsfile + "\n" +
         c.daysfile + "\n" + c.numbers + (c.amounts ? c.amounts : "") + (c.days ? c.days : "");
}

void PrintTo(const sumcase& c, std::ostream* os) { *os << c.name; }

// What the calculation shows: its questions, the series typed, and the sum.
std::string shownsum(const sumcase& c) {
  return calculation(c.rule,
                     {.results = {c.sum}, .typed = {c.amounts != nullptr, c.days != nullptr}});
}

class SumDueOnDueDate : public testing::TestWithParam<sumcase> {};

// An answer of 80 blanks, then the debt and the days on the same line.
const std::string debtafter80blanks = std::string(80, ' ') + "1000 270";

TEST_P(SumDueOnDueDate, ShowsTheSumAtRow19) {
  const sumcase& c = GetParam();
  session::outcome o = session::run("4\n" + typedinput(c) + "\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, intomenu() + shownsum(c) + leaving());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SumDueOnDueDate,
    testing::Values(
        // 1000 x 1.09 - (400 x 1.06 + 300 x 1.03)
        sumcase{"merchants_rule_typed", merchants, "", "", "", "1000\n270\n12\n", "400\n300\n0\n",
                "180\n90\n0\n", "357.00"},
        // The days are the second number on the line of the debt.
        sumcase{"debt_and_days_on_one_line", merchants, "", "", "", "1000 270\n12\n",
                "400\n300\n0\n", "180\n90\n0\n", "357.00"},
        // The payments are taken from the debt in the extended format and
        // rounded once: 4503599627370498 - 0.5001220703125 is
        // ...497.4998779296875, which has the 64-bit significand of
        // ...497.5 and goes to the even ...498; a subtraction of doubles
        // would give ...497.
        sumcase{"merchants_rule_rounded_once", merchants, "", "", "", "4503599627370498\n10\n0\n",
                "0.5001220703125\n0\n", "10\n0\n", "4503599627370498.00"},
        // The days are read as a real and rounded to a whole number, a
        // tie to the even one: 270.5 is 270 (271 would give 357.33), and
        // 2.705&2 is the same number (read as an integer it would be 2).
        sumcase{"days_to_due_date_a_tie", merchants, "", "", "", "1000\n270.5\n12\n",
                "400\n300\n0\n", "180\n90\n0\n", "357.00"},
        sumcase{"days_to_due_date_with_exponent", merchants, "", "", "", "1000\n2.705&2\n12\n",
                "400\n300\n0\n", "180\n90\n0\n", "357.00"},
        // A blank line is passed over, as in a series.
        sumcase{"debt_after_a_blank_line", merchants, "", "", "", "\n1000\n270\n12\n",
                "400\n300\n0\n", "180\n90\n0\n", "357.00"},
        // The last zero payment stands for the due date: 359.36699999999996.
        sumcase{"united_states_rule_typed", unitedstates, "", "", "", "1000\n12\n",
                "400\n300\n0\n-1\n", "90\n90\n90\n0\n", "359.37"},
        sumcase{"united_states_rule_without_due_date", unitedstates, "", "", "", "1000\n12\n",
                "400\n300\n-1\n", "90\n90\n0\n", "348.90"},
        // File names count only when the data come from files.
        sumcase{"file_names_without_yes", unitedstates, "", "usa-amounts.txt", "usa-days.txt",
                "1000\n12\n", "400\n300\n-1\n", "90\n90\n0\n", "348.90"},
        // "no" and "n", in any case and with blanks around them, are Enter:
        // the files (which would give 359.37) are not read.
        sumcase{"no_means_typed", unitedstates, "no", "usa-amounts.txt", "usa-days.txt",
                "1000\n12\n", "400\n300\n-1\n", "90\n90\n0\n", "348.90"},
        sumcase{"capital_n_means_typed", unitedstates, "N", "usa-amounts.txt", "usa-days.txt",
                "1000\n12\n", "400\n300\n-1\n", "90\n90\n0\n", "348.90"},
        sumcase{"no_between_blanks_means_typed", merchants, "  nO  ", "merchant-amounts.txt",
                "merchant-days.txt", "1000\n270\n12\n", "400\n300\n0\n", "180\n90\n0\n", "357.00"},
        // Any other answer means files, even one that starts like "no".
        sumcase{"nope_means_files", unitedstates, "nope", "usa-amounts.txt", "usa-days.txt",
                "1000\n12\n", nullptr, nullptr, "359.37"},
        sumcase{"n_o_means_files", merchants, "n o", "merchant-amounts.txt", "merchant-days.txt",
                "1000\n270\n12\n", nullptr, nullptr, "357.00"},
        sumcase{"merchants_rule_from_two_files", merchants, "yes", "merchant-amounts.txt",
                "merchant-days.txt", "1000\n270\n12\n", nullptr, nullptr, "357.00"},
        // The last file-name answer takes 80 characters; the debt and the
        // days follow them on the same line.
        sumcase{"debt_after_the_80_characters_of_an_answer", merchants, "", "",
                debtafter80blanks.c_str(), "12\n", "400\n300\n0\n", "180\n90\n0\n", "357.00"},
        // The largest number of days an integer holds: 1000 x (1 +
        // 2147483647 x 0.12 / 360) - 733 = 715828149.333...
        sumcase{"largest_number_of_days", merchants, "", "", "", "1000\n2147483647\n12\n",
                "400\n300\n0\n", "180\n90\n0\n", "715828149.33"},
        sumcase{"united_states_rule_from_two_files", unitedstates, "yes", "usa-amounts.txt",
                "usa-days.txt", "1000\n12\n", nullptr, nullptr, "359.37"},
        sumcase{"amounts_from_file_days_typed", merchants, "yes", "merchant-amounts.txt", "",
                "1000\n270\n12\n", nullptr, "180\n90\n0\n", "357.00"},
        sumcase{"amounts_typed_days_from_file", unitedstates, "yes", "", "usa-days.txt",
                "1000\n12\n", "400\n300\n0\n-1\n", nullptr, "359.37"},
        // A payment of 10 does not cover the interest of 20 and is held;
        // the interest goes on accruing: 1000 + 40 - 510.
        sumcase{"held_payment", unitedstates, "", "", "", "1000\n12\n", "10\n500\n-1\n",
                "60\n60\n0\n", "530.00"},
        // ... and 30 more days on 530 to the due date: 5.30.
        sumcase{"held_payment_then_due_date", unitedstates, "", "", "", "1000\n12\n",
                "10\n500\n0\n-1\n", "60\n60\n30\n0\n", "535.30"},
        // The first payment equals the interest of its period to the last
        // bit (247320 x 0.1 x 176 / 360 = 12091.20): the tie applies it, and
        // nothing is held when the second comes. 247320 + 22808.40 -
        // 83506.26 = 186622.14, and 30 days on it to the due date give
        // 188177.3245.
        sumcase{"payments_held_equal_to_the_interest", unitedstates, "", "", "", "247320\n10\n",
                "12091.20\n83506.26\n0\n-1\n", "176\n332\n30\n0\n", "188177.33"},
        // 70 days of interest on 1000 (23.33) less the 10 held.
        sumcase{"held_payment_up_to_due_date", unitedstates, "", "", "", "1000\n12\n",
                "10\n0\n-1\n", "60\n10\n0\n", "1013.33"}),
    session::byname());

// A file-name answer of exactly 80 characters is used whole, for both
// series. Files of the names cut to 79 characters hold other numbers, so
// that a name cut short gives another sum rather than a notice.
TEST(PartialPayments, FileNamesOfEightyCharactersAreUsedWhole) {
  const std::string amounts = std::string(76, 'a') + ".txt";
  const std::string days = std::string(76, 'd') + ".txt";
  testsupport::scratchfolder folder("quantelo-names");
  folder.write(amounts, "400\n300\n");
  folder.write(days, "180\n90\n");
  folder.write(amounts.substr(0, 79), "100\n100\n");
  folder.write(days.substr(0, 79), "10\n10\n");
  session::launch how;
  how.workdir = folder.path();
  // 1000 x 1.09 - (400 x 1.06 + 300 x 1.03)
  const sumcase c{"",      merchants, "yes",   amounts.c_str(), days.c_str(), "1000\n270\n12\n",
                  nullptr, nullptr,   "357.00"};
  session::outcome o = session::run("4\n" + typedinput(c) + "\n0\n0\n", nullptr, how);
  session::expectnormalend(o);
  EXPECT_EQ(o.out, intomenu() + shownsum(c) + leaving());
}

// With no payments and no periods the sum due is the debt itself.
TEST(PartialPayments, UnitedStatesRuleWithNoPairsGivesTheDebt) {
  session::outcome o = session::run("4\n2\n\n\n\n1000\n12\n-1\n0\n\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, intomenu() +
                       calculation(unitedstates, {.results = {"1000.00"}, .empty = {true, true}}) +
                       leaving());
}

// The work arrays and the counts keep what an earlier computation left: a
// shorter series after a longer one must not take in the old third pair,
// whether it is typed or comes from files.
TEST(PartialPayments, NothingLeftFromAnEarlierComputationEntersTheResult) {
  const sumcase first{
      "", unitedstates, "", "", "", "1000\n12\n", "400\n300\n0\n-1\n", "90\n90\n90\n0\n", "359.37"};
  const sumcase typed{
      "", unitedstates, "", "", "", "1000\n12\n", "400\n300\n-1\n", "90\n90\n0\n", "348.90"};
  const sumcase fromfiles{
      "",      merchants, "yes",   "merchant-amounts.txt", "merchant-days.txt", "1000\n270\n12\n",
      nullptr, nullptr,   "357.00"};
  session::outcome o = session::run("4\n" + typedinput(first) + "\n" + typedinput(typed) + "\n" +
                                    typedinput(first) + "\n" + typedinput(fromfiles) + "\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, intomenu() + shownsum(first) + partialmenu() + shownsum(typed) + partialmenu() +
                       shownsum(first) + partialmenu() + shownsum(fromfiles) + leaving());
}

TEST(PartialPayments, ChoicesThatDrawTheMenuAgain) {
  struct {
    const char* typed;
    std::string between;
  } cases[] = {
      {"3\n", ""},  // at once, no notice, no input
      {"4\n", ""},
      {"5\n\n", notimplemented()},
      {"-1\nx\n", notimplemented()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    session::outcome o = session::run(std::string("4\n") + c.typed + "0\n0\n");
    session::expectnormalend(o);
    EXPECT_EQ(o.out, intomenu() + c.between + leaving());
  }
}

// Data that cannot be computed on: a notice on a cleared screen, the wait,
// and the menu again; no sum is shown.
struct noticecase {
  const char* name;
  std::string amountsfile;
  std::string daysfile;
  const char* typed;               // series typed at the keyboard, if any
  std::vector<std::string> named;  // words the notice must hold
  bool noamounts = false;          // the typed amounts end at once
};

void PrintTo(const noticecase& c, std::ostream* os) { *os << c.name; }

// The text with each control sequence (ESC [ parameters letter) replaced by
// a blank.
std::string withoutcontrolsequences(const std::string& s) {
  std::string text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
      std::size_t end = s.find_first_not_of("0123456789;", i + 2);
      if (end != std::string::npos && std::isalpha(static_cast<unsigned char>(s[end]))) {
        text += ' ';
        i = end;
        continue;
      }
    }
    text += s[i];
  }
  return text;
}

// Whether word stands in text as a word of its own: not inside a longer
// number, name or file name ("2" is not in "12", "a.txt" not in "ba.txt").
bool holdsword(const std::string& text, const std::string& word) {
  auto partofword = [](char ch, bool before) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || (before && ch == '.');
  };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    std::size_t after = at + word.size();
    if ((at == 0 || !partofword(text[at - 1], true)) &&
        (after == text.size() || !partofword(text[after], false)))
      return true;
  }
  return false;
}

// Whether s is two lines of plain text, placed at rows 10 and 12 from
// column 5.
bool twolinesat10and12(const std::string& s) {
  std::size_t at = 0;
  for (const char* place : {"\x1b[10;5f", "\x1b[12;5f"}) {
    std::string start(place);
    if (s.compare(at, start.size(), start) != 0) return false;
    std::size_t end = s.find("\r\n", at + start.size());
    if (end == std::string::npos || end == at + start.size()) return false;
    if (s.find_first_of("\x1b\r\n", at + start.size()) != end) return false;
    at = end + 2;
  }
  return at == s.size();
}

// The notice's words are the program's own: it is two lines of plain text
// at rows 10 and 12 from column 5 that hold the named words and show no sum.
void expectnotice(const std::string& notice, const std::vector<std::string>& named) {
  EXPECT_EQ(notice.find(text("sumdue")), std::string::npos);
  EXPECT_EQ(notice.find(erase()), std::string::npos);
  EXPECT_TRUE(twolinesat10and12(notice)) << notice;
  // The words of the notice, without the cursor positions between them.
  std::string words = withoutcontrolsequences(notice);
  for (const std::string& word : named)
    EXPECT_TRUE(holdsword(words, word)) << word << " not in: " << words;
}

// The output of a merchant's rule up to the cleared screen (its series
// shown as series says), then a notice that holds the named words, the
// wait and the way out of the menu.
void expectnoticesession(const std::string& out, shown series,
                         const std::vector<std::string>& named) {
  series.until = "erase";
  std::string before = intomenu() + calculation(merchants, series);
  std::string after = enter() + leaving();
  ASSERT_GE(out.size(), before.size() + after.size()) << out;
  EXPECT_EQ(out.substr(0, before.size()), before);
  EXPECT_EQ(out.substr(out.size() - after.size()), after);
  expectnotice(out.substr(before.size(), out.size() - before.size() - after.size()), named);
}

const std::string amountswithnul = std::string("merchant-amounts.txt\0junk", 25);

class UnusableData : public testing::TestWithParam<noticecase> {};

TEST_P(UnusableData, NoticeThenTheMenuAgain) {
  const noticecase& c = GetParam();
  std::string fromfile = (!c.amountsfile.empty() || !c.daysfile.empty()) ? "yes" : "";
  session::outcome o = session::run("4\n1\n" + fromfile + "\n" + c.amountsfile + "\n" + c.daysfile +
                                    "\n1000\n270\n12\n" + c.typed + "\n0\n0\n");
  session::expectnormalend(o);

  expectnoticesession(
      o.out, {.typed = {c.amountsfile.empty(), c.daysfile.empty()}, .empty = {c.noamounts, false}},
      c.named);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, UnusableData,
    testing::Values(
        noticecase{"missing_amounts_file",
                   "missing.txt",
                   "merchant-days.txt",
                   "",
                   {"missing.txt", "cannot be opened"}},
        noticecase{"missing_days_file",
                   "merchant-amounts.txt",
                   "missing.txt",
                   "",
                   {"missing.txt", "cannot be opened"}},
        noticecase{"directory_as_file", ".", "merchant-days.txt", "", {".", "cannot be opened"}},
        // No file has a name with a NUL in it; cut short at the NUL, the
        // name would open the fixture's file of amounts.
        noticecase{"name_with_a_nul",
                   amountswithnul,
                   "merchant-days.txt",
                   "",
                   {amountswithnul, "cannot be opened"}},
        noticecase{"file_with_no_numbers",
                   "blanklines.txt",
                   "merchant-days.txt",
                   "",
                   {"blanklines.txt", "holds no numbers"}},
        noticecase{
            "lengths_differ_in_files", "usa-amounts.txt", "merchant-days.txt", "", {"3", "2"}},
        noticecase{"lengths_differ_typed",
                   "",
                   "",
                   "400\n300\n200\n0\n180\n90\n0\n",
                   {"3 amounts", "2 day counts"}},
        noticecase{
            "no_amounts_typed", "", "", "0\n180\n90\n0\n", {"0 amounts", "2 day counts"}, true},
        // Fewer amounts than day counts: a terminator or a value left from
        // an earlier computation must not stand in for the missing amount.
        noticecase{
            "fewer_amounts_in_files", "merchant-amounts.txt", "usa-days.txt", "", {"2", "3"}},
        noticecase{
            "fewer_amounts_typed", "", "", "400\n0\n180\n90\n0\n", {"1 amount", "2 day counts"}}),
    session::byname());

// An answer that ends the run is reported at its own question.
struct badanswer {
  const char* name;
  std::string input;  // after the choice of the merchant's rule
  session::report report;
};

class PartialPaymentsBadAnswer : public testing::TestWithParam<badanswer> {};

TEST_P(PartialPaymentsBadAnswer, ReportNamesTheQuestion) {
  const badanswer& c = GetParam();
  session::outcome o = session::run("4\n1\n" + c.input);
  session::expectreport(o, c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PartialPaymentsBadAnswer,
    testing::Values(
        badanswer{"debt_no_number", "\n\n\nx\n", {88, "sysin", {text("debt")}}},
        badanswer{"days_no_number", "\n\n\n1000\nx\n", {88, "sysin", {text("duedays")}}},
        // One day beyond the 32-bit range cannot be stored as an integer.
        badanswer{
            "days_beyond_32_bits", "\n\n\n1000\n2147483648\n12\n", {1, "", {text("duedays")}}},
        badanswer{"end_of_input_at_the_rate", "\n\n\n1000\n270\n", {87, "sysin", {text("rate")}}}),
    session::byname());

// Whether a user who owns none of the folders on the way, and is in none
// of their groups, may enter the folder: each one up from it is searchable
// by others.
bool othersmayenter(const std::filesystem::path& folder) {
  for (std::filesystem::path p = std::filesystem::absolute(folder);; p = p.parent_path()) {
    struct stat status {};
    if (::stat(p.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    if (p == p.root_path()) return true;
  }
}

// A data file that is there but may not be read is a file that cannot be
// opened, not one that holds no numbers. The program runs as a user
// without the permission: the test's own user when that is not root (the
// file has no permissions at all), else nobody, since root may read any
// file. The fixture and a copy of the program go into a scratch folder of
// their own that the other user can reach: under TMPDIR, or under /tmp
// where nobody may not enter TMPDIR.
TEST(PartialPayments, AFileThatMayNotBeReadCannotBeOpened) {
  session::launch how;
  std::string base;
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0)
      GTEST_SKIP() << "running as root, and there is no user nobody to run the program as "
                      "without the permission to read a file";
    how.uid = static_cast<long>(nobody->pw_uid);
    how.gid = static_cast<long>(nobody->pw_gid);
    base = testsupport::scratchfolder::defaultbase();
    if (!othersmayenter(base)) base = "/tmp";
    if (!othersmayenter(base))
      GTEST_SKIP() << "user nobody may enter neither TMPDIR nor /tmp, so it cannot be given "
                      "a folder to run the program in";
  }
  testsupport::scratchfolder folder("quantelo-permission", base);
  std::filesystem::path dir(folder.path());
  using std::filesystem::perms;
  std::filesystem::permissions(dir, perms::owner_all | perms::group_read | perms::group_exec |
                                        perms::others_read | perms::others_exec);
  std::filesystem::copy_file(QUANTELO_BINARY, dir / "quantelo");
  std::filesystem::permissions(dir / "quantelo", perms::owner_all | perms::group_read |
                                                     perms::group_exec | perms::others_read |
                                                     perms::others_exec);
  folder.write("locked.txt", "400\n300\n");
  folder.write("days.txt", "180\n90\n");
  std::filesystem::permissions(dir / "locked.txt", perms::none);
  std::filesystem::permissions(dir / "days.txt", perms::owner_read | perms::owner_write |
                                                     perms::group_read | perms::others_read);
  how.binary = (dir / "quantelo").string();
  how.workdir = dir.string();

  session::outcome o =
      session::run("4\n1\nyes\nlocked.txt\ndays.txt\n1000\n270\n12\n\n0\n0\n", nullptr, how);
  if ((o.status == 126 || o.status == 127) && o.out.empty())
    GTEST_SKIP() << "the program could not be started as user " << how.uid << " from "
                 << folder.path();
  // Standard error is not compared: a coverage build run as another user
  // may say there that it cannot write its counts.
  EXPECT_EQ(o.status, 0) << o.err;
  expectnoticesession(o.out, {.typed = {false, false}}, {"locked.txt", "cannot be opened"});
}

// An error inside a data file names that file, and the end of the run
// closes the files still open.
struct fileerror {
  const char* name;
  const char* amountsfile;
  const char* daysfile;
  session::report report;
};

void PrintTo(const fileerror& c, std::ostream* os) { *os << c.name; }

class DataFileError : public testing::TestWithParam<fileerror> {};

TEST_P(DataFileError, EndsTheRunNamingTheFile) {
  const fileerror& c = GetParam();
  session::outcome o = session::run(std::string("4\n1\nyes\n") + c.amountsfile + "\n" + c.daysfile +
                                    "\n1000\n270\n12\n\n0\n0\n");
  EXPECT_EQ(o.out, intomenu() + questions(merchants));
  session::expectreport(o, c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DataFileError,
    testing::Values(
        fileerror{"line_without_a_number_in_amounts",
                  "nonnumeric.txt",
                  "merchant-days.txt",
                  {88,
                   "nonnumeric.txt",
                   {"file of amounts"},
                   {testsupport::is("The file(s) nonnumeric.txt"), session::anyline()}}},
        // The file of amounts has been closed by then.
        fileerror{"line_without_a_number_in_days",
                  "merchant-amounts.txt",
                  "nonnumeric.txt",
                  {88,
                   "nonnumeric.txt",
                   {"file of interest days"},
                   {testsupport::is("The file(s) nonnumeric.txt"), session::anyline()}}},
        // A line of 30 characters fits the file's line buffer; 31 do not.
        fileerror{"line_of_31_characters",
                  "longline.txt",
                  "merchant-days.txt",
                  {105,
                   "longline.txt",
                   {},
                   {testsupport::is("The file(s) longline.txt"), session::anyline()}}}),
    session::byname());

}  // namespace
