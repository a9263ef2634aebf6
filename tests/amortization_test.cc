// Sessions of the amortization and sinking fund menu (topic 8) through the
// real program with --all-topics: the dialogue order, the rows and fields
// of every calculation, the schedules page by page with their waits, the
// skip to the last page and the totals, the CSV file and its notices, and
// one row per domain error. The expected values are published worked
// examples (the source is named in each row) or the exact model's
// (testsupport/exactschedules), rounded by the lenders' rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactschedules.h"
#include "testsupport/scratchfolder.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;
using topicscreen::result;

const topicscreen::topicmenu amortization = {
    8,
    "AMORTIZATION AND SINKING FUNDS",
    {"AMORTIZATION PAYMENT", "AMORTIZATION SCHEDULE", "OUTSTANDING BALANCE AND SPLIT OF PAYMENTS",
     "SINKING FUND DEPOSIT", "SINKING FUND SCHEDULE"}};
const std::string menuname = "amortization menu";

const std::string debt = "Debt?: ";
const std::string fund = "Amount to accumulate?: ";
const std::string rate = "Nominal rate, per cent a year?: ";
const std::string payments = "Payments a year?: ";
const std::string periods = "Number of periods?: ";
const std::string first = "First period k1?: ";
const std::string last = "Last period k2?: ";
const std::string file = "Name of file for the schedule or Enter? ";

std::string money(std::int64_t cents) {
  std::string digits = std::to_string(cents < 0 ? -cents : cents);
  if (digits.size() < 3) digits = std::string(3 - digits.size(), '0') + digits;
  return (cents < 0 ? "-" : "") + digits.substr(0, digits.size() - 2) + "." +
         digits.substr(digits.size() - 2);
}

// A loan or a fund as typed.
struct typedterm {
  double amount;
  double percent;
  int m;
  int n;
  std::vector<std::string> answers() const {
    std::ostringstream a, p;
    a.precision(17);
    p.precision(17);
    a << amount;
    p << percent;
    return {a.str(), p.str(), std::to_string(m), std::to_string(n)};
  }
};

exactschedules::schedule modelof(int choice, const typedterm& t) {
  double j = t.percent * 0.01;
  exactschedules::schedule s = choice >= 4 ? exactschedules::sinkingfund(t.amount, j, t.m, t.n)
                                           : exactschedules::amortization(t.amount, j, t.m, t.n);
  EXPECT_EQ(s.error, 0);
  EXPECT_FALSE(s.undecided);
  return s;
}

// --- Results of choices 1, 3 and 4 ---------------------------------------

struct summarycase {
  const char* name;  // and the source of its published values
  int choice;
  typedterm term;
  std::vector<std::string> more;  // k1 and k2
  std::vector<std::string> published;  // the values a source gives, in the order shown; "" where none
};

void PrintTo(const summarycase& c, std::ostream* os) { *os << c.name; }

std::vector<result> modelresults(const summarycase& c) {
  exactschedules::schedule s = modelof(c.choice, c.term);
  if (c.choice == 1)
    return {{"Payment R:", money(s.level)},
            {"Last payment:", money(s.rows.back().cents[0])},
            {"Total paid:", money(s.totals[0])},
            {"Total interest:", money(s.totals[1])}};
  if (c.choice == 4) return {{"Deposit D:", money(s.level)}, {"Last deposit:", money(s.rows.back().cents[0])}};
  int k1 = std::stoi(c.more[0]), k2 = std::stoi(c.more[1]);
  std::int64_t interest = 0, principal = 0;
  for (const exactschedules::row& r : s.rows)
    if (r.period >= k1 && r.period <= k2) {
      interest += r.cents[1];
      principal += r.cents[2];
    }
  exactannuities::real exact = exactschedules::retrospective(c.term.amount, c.term.percent * 0.01,
                                                              c.term.m, s.level, k2);
  exactannuities::real scaled = exact * exactannuities::real(100.0);
  mpfr_round(scaled.get(), scaled.get());
  return {{"Balance after k2:", money(s.rows[static_cast<std::size_t>(k2 - 1)].cents[3])},
          {"Balance A(1+i)^k2-R*s:", money(static_cast<std::int64_t>(scaled.todouble()))},
          {"Interest, k1 to k2:", money(interest)},
          {"Principal, k1 to k2:", money(principal)}};
}

class summaries : public ::testing::TestWithParam<summarycase> {};

TEST_P(summaries, showtheschedulesfigures) {
  const summarycase& c = GetParam();
  std::vector<result> shown = modelresults(c);
  // The published figures agree with the model's, which the session
  // must show.
  for (std::size_t k = 0; k < c.published.size(); ++k)
    if (!c.published[k].empty()) {
      EXPECT_EQ(shown[k].value, c.published[k]) << shown[k].label;
    }
  std::vector<std::string> typed = c.term.answers();
  typed.insert(typed.end(), c.more.begin(), c.more.end());
  std::vector<std::string> prompts = {c.choice >= 4 ? fund : debt, rate, payments, periods};
  if (c.choice == 3) prompts.insert(prompts.end(), {first, last});
  topicscreen::expectresult(amortization, {c.name, c.choice, typed, {prompts, shown}});
}

INSTANTIATE_TEST_SUITE_P(
    amortization, summaries,
    ::testing::Values(
        // financesitesearch.com/19431 (sample amortization schedule): 10,000
        // over 5 years at 10 %, monthly payments of 212.47.
        summarycase{"payment_10000_at_10_over_60_months", 1, {10000, 10, 12, 60}, {}, {"212.47"}},
        // sapling.com/8703730: 1,000 at 2 % a month for 6 months, 178.53.
        summarycase{"payment_1000_at_2_a_month", 1, {1000, 24, 12, 6}, {}, {"178.53"}},
        // A 30-year loan of 100,000 at 6 %: the first year's interest and
        // principal from the rounded schedule (exact model).
        summarycase{"first_year_of_100000_at_6", 3, {100000, 6, 12, 360}, {"1", "12"}, {}},
        summarycase{"last_payments_of_100000_at_6", 3, {100000, 6, 12, 360}, {"300", "360"}, {}},
        // slideshare.net/EmmanuelAlimpolos, Sinking Funds, example 1:
        // 800,000 in 5 years by yearly deposits at 6 % effective, 141,917.12.
        summarycase{"deposit_800000_in_5_years", 4, {800000, 6, 1, 5}, {}, {"141917.12"}},
        // scribd.com/document/535989545 (sinking fund assignment): 80,000 in
        // 3.5 years at 1.5 % a half-year, 10,924.49; the last deposit makes
        // the fund 80,000.00 exactly (the source leaves it at 79,999.98).
        summarycase{"deposit_80000_in_7_half_years", 4, {80000, 3, 2, 7}, {}, {"10924.49", "10924.51"}}),
    [](const auto& named) { return std::string(named.param.name); });

// --- Schedules ------------------------------------------------------------

std::string headingline(const std::vector<std::string>& headings) {
  std::string s = field(headings[0], 6);
  for (std::size_t k = 1; k < headings.size(); ++k) s += field(headings[k], 18);
  return line(s);
}

std::string rowline(const exactschedules::row& r) {
  std::string s = field(std::to_string(r.period), 6);
  for (std::int64_t c : r.cents) s += field(money(c), 18);
  return line(s);
}

// The pages from the green colours to the calculation's wait: headings on
// row 1, 21 rows, the wait after each full page; after the page named by
// skipafter (from 0) the wait gets a 0 and the last page follows.
std::string pages(const std::vector<std::string>& headings, const exactschedules::schedule& s,
                  int skipafter = -1) {
  std::string out = colr(green, black);
  auto count = static_cast<int>(s.rows.size());
  int lastpage = count / 21;
  for (int page = 0; page <= lastpage; ++page) {
    out += erase() + at(1, 0) + headingline(headings);
    int onpage = page == lastpage ? count - page * 21 : 21;
    for (int k = 0; k < onpage; ++k)
      out += at(2 + k, 0) + rowline(s.rows[static_cast<std::size_t>(page * 21 + k)]);
    if (page == lastpage) {
      std::string totals = field("Total", 6);
      for (std::int64_t t : s.totals) totals += field(money(t), 18);
      out += at(2 + onpage, 0) + line(totals);
    }
    out += enter();
    if (page == skipafter) page = lastpage - 1;
  }
  return out + colr(red, black);
}

const std::vector<std::string> amortizationheadings = {"Period", "Payment", "Interest", "Principal",
                                                       "Balance"};
const std::vector<std::string> fundheadings = {"Period", "Deposit", "Interest", "Increase", "Fund"};

struct schedulecase {
  const char* name;
  int choice;
  typedterm term;
  int skipafter;                 // the page whose wait gets 0, or -1
  std::vector<std::string> rows;  // published rows, period from 1; "" where none
};

void PrintTo(const schedulecase& c, std::ostream* os) { *os << c.name; }

class schedules : public ::testing::TestWithParam<schedulecase> {};

TEST_P(schedules, shownpagebypage) {
  const schedulecase& c = GetParam();
  exactschedules::schedule s = modelof(c.choice, c.term);
  for (std::size_t k = 0; k < c.rows.size(); ++k)
    if (!c.rows[k].empty()) {
      EXPECT_EQ(rowline(s.rows[k]), line(c.rows[k])) << "row " << k + 1;
    }
  std::vector<std::string> prompts = {c.choice == 5 ? fund : debt, rate, payments, periods, file};
  std::vector<std::string> typed = c.term.answers();
  typed.push_back("");  // no file
  std::string input = "8\n" + std::to_string(c.choice) + "\n";
  for (const std::string& t : typed) input += t + "\n";
  auto lastpage = static_cast<int>(s.rows.size()) / 21;
  for (int page = 0; page < lastpage; ++page) {
    input += page == c.skipafter ? "0\n" : "\n";
    if (page == c.skipafter) break;
  }
  input += "\n0\n0\n";
  session::outcome o = topicscreen::run(input);
  session::expectnormalend(o);
  EXPECT_EQ(o.out, topicscreen::throughmenu(
                       amortization,
                       topicscreen::calculation(amortization, {prompts, {}, "questions"}) +
                           pages(c.choice == 5 ? fundheadings : amortizationheadings, s, c.skipafter) +
                           topicscreen::menuscreen(amortization)));
}

std::string published(const char* period, const char* a, const char* b, const char* c,
                      const char* d) {
  return field(period, 6) + field(a, 18) + field(b, 18) + field(c, 18) + field(d, 18);
}

INSTANTIATE_TEST_SUITE_P(
    amortization, schedules,
    ::testing::Values(
        // sapling.com/8703730: 1,000 at 2 % a month, 178.53 a month: month 1
        // 20.00 interest, 158.53 principal, 841.47 left; month 2 16.83 and
        // 161.70.
        schedulecase{"six_months_at_2_per_cent", 2, {1000, 24, 12, 6}, -1,
                     {published("1", "178.53", "20.00", "158.53", "841.47"),
                      published("2", "178.53", "16.83", "161.70", "679.77")}},
        // scribd.com/document/535989545: the sinking fund of 80,000, rows 2
        // to 6 as published (interest 163.87 ... 844.29, fund 68,054.67).
        schedulecase{"sinking_fund_of_80000", 5, {80000, 3, 2, 7}, -1,
                     {published("1", "10924.49", "0.00", "10924.49", "10924.49"),
                      published("2", "10924.49", "163.87", "11088.36", "22012.85"),
                      "", "", "",
                      published("6", "10924.49", "844.29", "11768.78", "68054.67")}},
        // Three pages: 21, 21 and 8 rows with the totals (exact model).
        schedulecase{"fifty_months_on_three_pages", 2, {25000, 7.5, 12, 50}, -1, {}},
        // 21 rows fill the first page: the totals stand alone on the second.
        schedulecase{"totals_alone_on_the_last_page", 5, {5000, 4, 4, 21}, -1, {}},
        // 0 at the first wait: the last page (rows 85 to 100) at once.
        schedulecase{"zero_skips_to_the_last_page", 2, {12345.67, 9, 12, 100}, 0, {}},
        // A tiny debt whose payment rounds up to a cent: it is repaid at
        // period 100 of 150 (exact model); 0 at the third wait.
        schedulecase{"tiny_debt_repaid_before_period_n", 2, {1, 0, 12, 150}, 2, {}},
        // A fund reached before its last period: 0.01 a period at 0 %, 70
        // periods of 100.
        schedulecase{"fund_reached_before_period_n", 5, {0.7, 0, 1, 100}, -1, {}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(amortizationschedules, tinydebtendsearly) {
  exactschedules::schedule s = exactschedules::amortization(1, 0, 12, 150);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.rows.size(), 100u);
  EXPECT_EQ(s.rows.back().cents[3], 0);
}

// --- The CSV file ----------------------------------------------------------

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string csvof(const std::vector<std::string>& headings, const exactschedules::schedule& s) {
  std::string out;
  for (std::size_t k = 0; k < headings.size(); ++k) out += (k ? "," : "") + headings[k];
  out += "\r\n";
  for (const exactschedules::row& r : s.rows) {
    out += std::to_string(r.period);
    for (std::int64_t c : r.cents) out += "," + money(c);
    out += "\r\n";
  }
  out += "Total";
  for (std::int64_t t : s.totals) out += "," + money(t);
  return out + ",\r\n";
}

// The schedule of sapling.com/8703730 to a file, then the same name again:
// the file is kept as it was, with the notice, and the schedule is shown
// either way.
TEST(amortizationfile, writtenwholeandneverreplaced) {
  testsupport::scratchfolder folder("quantelo-csv");
  typedterm t{1000, 24, 12, 6};
  exactschedules::schedule s = modelof(2, t);
  std::string name = folder.at("loan.csv");
  std::vector<std::string> answers = t.answers();
  std::string once = "8\n2\n";
  for (const std::string& a : answers) once += a + "\n";
  once += name + "\n\n";
  std::vector<std::string> prompts = {debt, rate, payments, periods, file};
  std::string questions = topicscreen::calculation(amortization, {prompts, {}, "questions"});

  session::outcome o = topicscreen::run(once + "0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, topicscreen::throughmenu(amortization, questions + pages(amortizationheadings, s) +
                                                              topicscreen::menuscreen(amortization)));
  std::string written = csvof(amortizationheadings, s);
  EXPECT_EQ(contents(name), written);

  std::string notice = name + " exists; nothing written.";
  int noticerow = amortization.promptrow() + 2 + 5 + 1;
  o = topicscreen::run(once + "\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, topicscreen::throughmenu(
                       amortization, questions + at(noticerow, 0) + line(notice) + enter() +
                                         colr(red, black) + pages(amortizationheadings, s) +
                                         topicscreen::menuscreen(amortization)));
  EXPECT_EQ(contents(name), written);
}

TEST(amortizationfile, refusalnamesthefileandthereason) {
  testsupport::scratchfolder folder("quantelo-csv");
  typedterm t{80000, 3, 2, 7};
  exactschedules::schedule s = modelof(5, t);
  std::string name = folder.at("missing/fund.csv");
  std::string input = "8\n5\n";
  for (const std::string& a : t.answers()) input += a + "\n";
  input += name + "\n\n\n0\n0\n";
  std::vector<std::string> prompts = {fund, rate, payments, periods, file};
  int noticerow = amortization.promptrow() + 2 + 5 + 1;
  session::outcome o = topicscreen::run(input);
  session::expectnormalend(o);
  EXPECT_EQ(o.out, topicscreen::throughmenu(
                       amortization, topicscreen::calculation(amortization, {prompts, {}, "questions"}) +
                                         at(noticerow, 0) + line(name + " not written: no such folder.") +
                                         enter() + colr(red, black) + pages(fundheadings, s) +
                                         topicscreen::menuscreen(amortization)));
}

// --- Domain errors ----------------------------------------------------------

class errors : public ::testing::TestWithParam<topicscreen::errorcase> {};

TEST_P(errors, reportthequestion) { topicscreen::expectendsat(amortization, menuname, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    amortization, errors,
    ::testing::Values(
        topicscreen::errorcase{"debt_below_half_a_cent", 1, {"0.004"}, {debt}, 114},
        topicscreen::errorcase{"negative_amount", 4, {"-100"}, {fund}, 114},
        topicscreen::errorcase{"debt_of_10_to_the_15", 2, {"1000000000000000"}, {debt}, 115},
        topicscreen::errorcase{"no_payments_a_year", 1, {"1000", "6", "0"}, {debt, rate, payments}, 73},
        topicscreen::errorcase{"rate_of_minus_100_per_cent", 1, {"1000", "-1200", "12"},
                               {debt, rate, payments}, 70},
        topicscreen::errorcase{"no_periods", 2, {"1000", "6", "12", "0"}, {debt, rate, payments, periods}, 113},
        topicscreen::errorcase{"ten_thousand_periods", 5, {"1000", "6", "12", "10000"},
                               {fund, rate, payments, periods}, 113},
        topicscreen::errorcase{"first_period_0", 3, {"1000", "6", "12", "12", "0"},
                               {debt, rate, payments, periods, first}, 116},
        topicscreen::errorcase{"last_before_first", 3, {"1000", "6", "12", "12", "5", "4"},
                               {debt, rate, payments, periods, first, last}, 116},
        topicscreen::errorcase{"last_beyond_n", 3, {"1000", "6", "12", "12", "5", "13"},
                               {debt, rate, payments, periods, first, last}, 116}),
    [](const auto& named) { return std::string(named.param.name); });

// A payment beyond 10^15: 10^14 at 10^5 per cent a period.
TEST(amortizationerrors, amountbeyondthelimitwhilecomputing) {
  session::outcome o = topicscreen::run("8\n1\n100000000000000\n100000\n1\n10\n");
  session::expectreport(o, {115, "", {"amortization menu, amortization payment, computing the results"}});
}

}  // namespace
