// Whole-program sessions of the series of cash flows (--all-topics): project
// evaluation (topic 12) and the dated flows of the advanced calculations
// (topic 14, choice 4). The data questions and their order, series typed
// (0 and -1 among the flows) and read from files, the notices about data
// that nothing is computed on, and the reports of bad counts and bad lines.
// Expected values are exact by hand (flows whose rates are known), or a
// published worked example, each cited where it is used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/scratchfolder.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;
using topicscreen::result;
using topicscreen::topicmenu;

const topicmenu project = {12,
                           "PROJECT EVALUATION",
                           {"NET PRESENT VALUE", "INTERNAL RATES OF RETURN, EVERY ONE",
                            "MODIFIED INTERNAL RATE OF RETURN", "PAYBACK PERIODS"}};
const topicmenu advanced = {
    14,
    "ADVANCED FINANCIAL CALCULATIONS",
    {"ANNUAL PERCENTAGE RATE OF A LOAN, FEES", "LOAN WITH A BALLOON PAYMENT", "GROWING ANNUITY",
     "DATED CASH FLOWS: XNPV AND XIRR"}};
constexpr int npv = 1, irr = 2, mirr = 3, payback = 4, dated = 4;

const std::string fromfileq = "Data from file? Type yes or hit Enter ";
const std::string flowsq = "Name of file containing Flows or Enter? ";
const std::string datesq = "Name of file containing Dates or Enter? ";
const std::string periodsq = "Number of periods?: ";
const std::string countq = "Number of flows?: ";
const std::string rateq = "Rate k, per cent per period?: ";
const std::string yearrateq = "Rate, per cent a year?: ";
const std::string noratetext = "No rate gives these values.";

// What a calculation writes, step by step: a question, or a heading over a
// series typed one value per line (whatever follows it starts on a
// cleared screen, at row 1).
struct step {
  bool heading;
  std::string text;
};
step q(const std::string& prompt) { return {false, prompt}; }
step heading(const std::string& text) { return {true, text}; }

// The series questions: typed with n periods, or from a file.
std::vector<step> typedflows(int n) {
  return {q(fromfileq), q(flowsq), q(periodsq),
          heading("CASH FLOWS CF0 TO CF" + std::to_string(n) + ", ONE PER LINE")};
}
const std::vector<step> fileflows = {q(fromfileq), q(flowsq)};
std::vector<step> operator+(std::vector<step> a, const std::vector<step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const step amountsheading = heading("AMOUNTS OF THE FLOWS, ONE PER LINE");
const step datesheading = heading("DATES OF THE FLOWS YYYY-MM-DD, ONE PER LINE");
const std::vector<step> typeddated = {q(fromfileq), q(flowsq),      q(datesq),
                                      q(countq),    amountsheading, datesheading};

// The end of a calculation: rows of results, or the lines of a notice.
struct flowscreen {
  std::vector<step> steps;
  std::vector<result> results = {};
  std::vector<std::string> notice = {};
};

// The rows as the calculations place them: from two rows below the menu's
// prompt, one a row, a block that does not fit (row 23 is the last)
// clearing the screen and starting at row 1; the results after a blank row
// in black on green, a notice's lines after a blank row; then the wait.
std::string screenof(const topicmenu& m, const flowscreen& s) {
  std::string out;
  topicscreen::rows placed{out, m.promptrow() + 2};
  auto next = [&](int count) { return placed.next(count); };
  int& row = placed.row;
  for (const step& st : s.steps) {
    out += at(next(1), 0) + (st.heading ? line(st.text) : prompt(st.text));
    if (st.heading) row = 24;
  }
  if (!s.notice.empty()) {
    int first = next(static_cast<int>(s.notice.size()) + 1) + 1;
    for (const std::string& l : s.notice) out += at(first++, 0) + line(l);
  } else {
    row = next(static_cast<int>(s.results.size()) + 1) + 1;
    out += colr(green, black);
    for (const result& r : s.results) out += at(row++, 0) + topicscreen::resultline(r);
  }
  return out + enter() + colr(red, black);
}

// The scratch folder in which every session runs, with the data files.
const testsupport::scratchfolder& datafolder() {
  static const testsupport::scratchfolder folder("quantelo-cashflows");
  static const bool written = [](const testsupport::scratchfolder& f) {
    f.write("flows.txt", "-100\n0\n\n121\n");  // a blank line is passed over
    f.write("twoflows.txt", "-100\n110\n");
    f.write("oneflow.txt", "-100\n");
    f.write("blank.txt", "\n   \n");
    f.write("badline.txt", "-100\nabc\n121\n");
    f.write("longline.txt", std::string(31, '1') + "\n");
    // XIRR and XNPV's worked example (support.microsoft.com, "XIRR
    // function" and "XNPV function"), out of order and with a blank line.
    f.write("amounts.txt", "-10000\n2750\n4250\n3250\n2750\n");
    f.write("dates.txt", "2008-01-01\n2008-03-01\n\n2008-10-30\n2009-02-15\n  2009-04-01  \n");
    f.write("fourdates.txt", "2008-01-01\n2008-03-01\n2008-10-30\n2009-02-15\n");
    f.write("baddate.txt", "2008-01-01\n2008-02-30\n");
    f.write("nodates.txt", "\n\n");
    // A work array full: -9998 and 9998 flows of 1; and one value more.
    std::string full = "-9998\n";
    for (int k = 0; k < 9998; ++k) full += "1\n";
    f.write("full.txt", full);
    f.write("overfull.txt", full + "1\n");
    return true;
  }(folder);
  (void)written;
  return folder;
}

session::outcome run(const std::string& input) {
  session::launch how;
  how.args = {"--all-topics"};
  how.workdir = datafolder().path();
  return session::run(input, nullptr, how);
}

std::string answers(const topicmenu& m, int choice, const std::vector<std::string>& typed) {
  std::string s = std::to_string(m.number) + "\n" + std::to_string(choice) + "\n";
  for (const std::string& t : typed) s += t + "\n";
  return s;
}

struct flowcase {
  const char* name;
  const topicmenu* menu;
  int choice;
  std::vector<std::string> typed;
  flowscreen screen;
};

void PrintTo(const flowcase& c, std::ostream* os) { *os << c.name; }

class CashFlows : public testing::TestWithParam<flowcase> {};

// Into the menu, the calculation, the menu again, and out.
TEST_P(CashFlows, ShowsTheResultsThenTheMenuAgain) {
  const flowcase& c = GetParam();
  const topicmenu& m = *c.menu;
  session::outcome o = run(answers(m, c.choice, c.typed) + "\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, topicscreen::throughmenu(m, screenof(m, c.screen) + topicscreen::menuscreen(m)));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, CashFlows,
    testing::Values(
        // A flow of 0 is a flow: -100 + 0 + 121 at 0 %.
        flowcase{"npv_typed_with_a_zero_flow",
                 &project,
                 npv,
                 {"", "", "2", "-100", "0", "121", "0"},
                 {typedflows(2) + std::vector<step>{q(rateq)},
                  {{"Net present value:", "21.00"},
                   {"PV of the inflows:", "121.00"},
                   {"PV of the outflows:", "-100.00"},
                   {"Profitability index:", "1.2100"}}}},
        // 500(v + v^2 + v^3) at v = 1/1.1 is 1655000/1331 = 1243.4259...
        flowcase{"npv_at_ten_per_cent",
                 &project,
                 npv,
                 {"", "", "3", "-1000", "500", "500", "500", "10"},
                 {typedflows(3) + std::vector<step>{q(rateq)},
                  {{"Net present value:", "243.43"},
                   {"PV of the inflows:", "1243.43"},
                   {"PV of the outflows:", "-1000.00"},
                   {"Profitability index:", "1.2434"}}}},
        flowcase{"npv_without_outflows",
                 &project,
                 npv,
                 {"", "", "1", "100", "50", "0"},
                 {typedflows(1) + std::vector<step>{q(rateq)},
                  {{"Net present value:", "150.00"},
                   {"PV of the inflows:", "150.00"},
                   {"PV of the outflows:", "0.00"},
                   {"Profitability index:", "none"}}}},
        // The file's name counts only after yes; and Enter at the name
        // means typed even after yes.
        flowcase{"npv_from_a_file",
                 &project,
                 npv,
                 {"yes", "flows.txt", "0"},
                 {fileflows + std::vector<step>{q(rateq)},
                  {{"Net present value:", "21.00"},
                   {"PV of the inflows:", "121.00"},
                   {"PV of the outflows:", "-100.00"},
                   {"Profitability index:", "1.2100"}}}},
        flowcase{"file_name_without_yes_is_typed",
                 &project,
                 npv,
                 {"", "twoflows.txt", "2", "-100", "0", "121", "0"},
                 {typedflows(2) + std::vector<step>{q(rateq)},
                  {{"Net present value:", "21.00"},
                   {"PV of the inflows:", "121.00"},
                   {"PV of the outflows:", "-100.00"},
                   {"Profitability index:", "1.2100"}}}},
        flowcase{"yes_and_enter_is_typed",
                 &project,
                 npv,
                 {"yes", "", "1", "-100", "110", "0"},
                 {typedflows(1) + std::vector<step>{q(rateq)},
                  {{"Net present value:", "10.00"},
                   {"PV of the inflows:", "110.00"},
                   {"PV of the outflows:", "-100.00"},
                   {"Profitability index:", "1.1000"}}}},
        // (1+r)^2 = 1.21: 10 % and -210 %, outside the bracket; one change
        // of sign, so unique.
        flowcase{
            "irr_unique",
            &project,
            irr,
            {"", "", "2", "-100", "0", "121"},
            {typedflows(2), {{"Rates found, % a period:", "1, unique"}, {"Rate 1:", "10.0000"}}}},
        // -x^2 + 2.75x - 1.875 = -(x - 1.25)(x - 1.5), x = 1 + r, exact in
        // binary: 25 % and 50 %; the signs change twice.
        flowcase{
            "irr_two_rates",
            &project,
            irr,
            {"", "", "2", "-1", "2.75", "-1.875"},
            {typedflows(2),
             {{"Rates found, % a period:", "2"}, {"Rate 1:", "25.0000"}, {"Rate 2:", "50.0000"}}}},
        // -(1 - v)^2 touches 0 at 0 % without changing sign; -1 is a flow.
        flowcase{"irr_double_root_with_minus_one",
                 &project,
                 irr,
                 {"", "", "2", "-1", "2", "-1"},
                 {typedflows(2), {{"Rates found, % a period:", "1"}, {"Rate 1:", "0.0000"}}}},
        // -10x^2 + 20x - 5: x = 1 -+ sqrt(1/2), rates -+70.7107 %. The
        // running sums -10, 10, 5 change sign once and end above 0: the
        // positive rate is the only one.
        flowcase{"irr_one_positive_rate_unique",
                 &project,
                 irr,
                 {"", "", "2", "-10", "20", "-5"},
                 {typedflows(2),
                  {{"Rates found, % a period:", "2, the positive one unique"},
                   {"Rate 1:", "-70.7107"},
                   {"Rate 2:", "70.7107"}}}},
        // (x - 1)(x - 2)...(x - 10), x = 1 + r, has whole coefficients,
        // exact as doubles: the rates 0 %, 100 %, ..., 900 %, all found and
        // counted, the first nine shown.
        flowcase{"irr_ten_rates_first_nine_shown",
                 &project,
                 irr,
                 {"", "", "10", "1", "-55", "1320", "-18150", "157773", "-902055", "3416930",
                  "-8409500", "12753576", "-10628640", "3628800"},
                 {typedflows(10),
                  {{"Rates found, % a period:", "10, first 9 shown"},
                   {"Rate 1:", "0.0000"},
                   {"Rate 2:", "100.0000"},
                   {"Rate 3:", "200.0000"},
                   {"Rate 4:", "300.0000"},
                   {"Rate 5:", "400.0000"},
                   {"Rate 6:", "500.0000"},
                   {"Rate 7:", "600.0000"},
                   {"Rate 8:", "700.0000"},
                   {"Rate 9:", "800.0000"}}}},
        flowcase{"irr_none",
                 &project,
                 irr,
                 {"", "", "1", "100", "50"},
                 {typedflows(1), {}, {noratetext}}},
        // (1.21)^(1/2) - 1.
        flowcase{"mirr_of_ten_per_cent",
                 &project,
                 mirr,
                 {"", "", "2", "-100", "0", "121", "10", "10"},
                 {typedflows(2) + std::vector<step>{q("Finance rate, per cent per period?: "),
                                                    q("Reinvestment rate, per cent per period?: ")},
                  {{"MIRR, per cent per period:", "10.0000"}}}},
        // 500(1.12^2 + 1.12 + 1) = 1687.2; (1.6872)^(1/3) - 1 = 0.190480233...
        flowcase{"mirr_finance_and_reinvestment_rates_differ",
                 &project,
                 mirr,
                 {"", "", "3", "-1000", "500", "500", "500", "10", "12"},
                 {typedflows(3) + std::vector<step>{q("Finance rate, per cent per period?: "),
                                                    q("Reinvestment rate, per cent per period?: ")},
                  {{"MIRR, per cent per period:", "19.0480"}}}},
        flowcase{"mirr_without_an_outflow",
                 &project,
                 mirr,
                 {"", "", "1", "100", "0", "10", "10"},
                 {typedflows(1) + std::vector<step>{q("Finance rate, per cent per period?: "),
                                                    q("Reinvestment rate, per cent per period?: ")},
                  {},
                  {noratetext}}},
        // Running sums -100, -40, 20: 1 + 40/60. Discounted at 10 %: -100,
        // -500/11, 500/11 * ... : 1 + (500/11)/(6000/121) = 23/12.
        flowcase{"payback_and_discounted_payback",
                 &project,
                 payback,
                 {"", "", "2", "-100", "60", "60", "10"},
                 {typedflows(2) + std::vector<step>{q(rateq)},
                  {{"Payback, periods:", "1.6667"}, {"Discounted payback:", "1.9167"}}}},
        // The running sum reaches 0 at the last of 9998 periods: 9997 + 1/1.
        flowcase{"payback_of_a_full_work_array",
                 &project,
                 payback,
                 {"yes", "full.txt", "0"},
                 {fileflows + std::vector<step>{q(rateq)},
                  {{"Payback, periods:", "9998.0000"}, {"Discounted payback:", "9998.0000"}}}},
        // Paid back exactly at 2 periods; discounted, never.
        flowcase{"discounted_payback_never",
                 &project,
                 payback,
                 {"", "", "2", "-100", "50", "50", "10"},
                 {typedflows(2) + std::vector<step>{q(rateq)},
                  {{"Payback, periods:", "2.0000"}, {"Discounted payback:", "never"}}}},
        flowcase{"payback_never",
                 &project,
                 payback,
                 {"", "", "2", "-100", "50", "40", "0"},
                 {typedflows(2) + std::vector<step>{q(rateq)},
                  {{"Payback, periods:", "never"}, {"Discounted payback:", "never"}}}},
        // XNPV at 9 % is 2086.65 and XIRR 0.373362535 (support.microsoft.com,
        // "XNPV function", "XIRR function"); to 50 digits 2086.647602... and
        // 0.3733625335...
        flowcase{"dated_flows_from_files",
                 &advanced,
                 dated,
                 {"yes", "amounts.txt", "dates.txt", "9"},
                 {{q(fromfileq), q(flowsq), q(datesq), q(yearrateq)},
                  {{"XNPV, year of 365 days:", "2086.65"},
                   {"Rates found, % a year:", "1, unique"},
                   {"Rate 1:", "37.3363"}}}},
        // The first date is d0, and a later flow may be dated before it:
        // 1100 - 1000(1 + r), 2023 a year of 365 days; 0 is a flow.
        flowcase{
            "dated_flows_typed_before_the_first_date",
            &advanced,
            dated,
            {"", "", "", "3", "1100", "-1000", "0", "2024-01-01", "2023-01-01", "2023-06-30", "0"},
            {typeddated + std::vector<step>{q(yearrateq)},
             {{"XNPV, year of 365 days:", "100.00"},
              {"Rates found, % a year:", "1, unique"},
              {"Rate 1:", "10.0000"}}}},
        // The amounts from their file, the dates typed after the count.
        flowcase{"dated_amounts_from_file_dates_typed",
                 &advanced,
                 dated,
                 {"yes", "twoflows.txt", "", "2", "2023-01-01", "2024-01-01", "0"},
                 {{q(fromfileq), q(flowsq), q(datesq), q(countq), datesheading, q(yearrateq)},
                  {{"XNPV, year of 365 days:", "10.00"},
                   {"Rates found, % a year:", "1, unique"},
                   {"Rate 1:", "10.0000"}}}},
        flowcase{
            "dated_flows_without_a_rate",
            &advanced,
            dated,
            {"", "", "", "2", "100", "50", "2023-01-01", "2024-01-01", "0"},
            {typeddated + std::vector<step>{q(yearrateq)},
             {{"XNPV, year of 365 days:", "150.00"}, {"Rates found, % a year:", noratetext}}}}),
    session::byname());

// Data that nothing can be computed on: a notice of two lines under the
// questions, the wait, and the menu again.
INSTANTIATE_TEST_SUITE_P(
    Notices, CashFlows,
    testing::Values(
        flowcase{"missing_file",
                 &project,
                 npv,
                 {"yes", "missing.txt"},
                 {fileflows,
                  {},
                  {"The file missing.txt cannot be opened.", "Nothing has been computed."}}},
        flowcase{"file_of_blank_lines",
                 &project,
                 irr,
                 {"yes", "blank.txt"},
                 {fileflows,
                  {},
                  {"The file blank.txt holds no numbers.", "Nothing has been computed."}}},
        flowcase{"dates_file_without_dates",
                 &advanced,
                 dated,
                 {"yes", "twoflows.txt", "nodates.txt"},
                 {{q(fromfileq), q(flowsq), q(datesq)},
                  {},
                  {"The file nodates.txt holds no dates.", "Nothing has been computed."}}},
        flowcase{"five_amounts_and_four_dates",
                 &advanced,
                 dated,
                 {"yes", "amounts.txt", "fourdates.txt"},
                 {{q(fromfileq), q(flowsq), q(datesq)},
                  {},
                  {"5 amounts and 4 dates were given.",
                   "The two series must be equally long; nothing has been computed."}}},
        flowcase{"typed_count_against_a_file",
                 &advanced,
                 dated,
                 {"yes", "", "dates.txt", "1", "-100"},
                 {{q(fromfileq), q(flowsq), q(datesq), q(countq), amountsheading},
                  {},
                  {"1 amount and 5 dates were given.",
                   "The two series must be equally long; nothing has been computed."}}}),
    session::byname());

// An answer or a line of a file that ends the run: the report names the
// question, or the file and the step that read it, as the partial
// payments' data files are reported.
struct endcase {
  const char* name;
  const topicmenu* menu;
  int choice;
  std::vector<std::string> typed;
  session::report report;
};

void PrintTo(const endcase& c, std::ostream* os) { *os << c.name; }

class CashFlowsEnd : public testing::TestWithParam<endcase> {};

TEST_P(CashFlowsEnd, ReportsAndEndsTheRun) {
  const endcase& c = GetParam();
  session::outcome o = run(answers(*c.menu, c.choice, c.typed));
  session::expectreport(o, c.report);
}

const std::string projectq = "project menu, question \"";
const std::string advancedq = "advanced menu, question \"";
testsupport::expectedline closesfile(const std::string& name) {
  return testsupport::is("The file(s) " + name);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, CashFlowsEnd,
    testing::Values(
        endcase{
            "no_periods", &project, npv, {"", "", "0"}, {140, "", {projectq + periodsq + "\""}}},
        // 9998 periods are 9999 flows, a full work array.
        endcase{"periods_beyond_a_work_array",
                &project,
                irr,
                {"", "", "9999"},
                {140, "", {projectq + periodsq + "\""}}},
        endcase{"a_file_of_one_flow",
                &project,
                npv,
                {"yes", "oneflow.txt"},
                {143, "oneflow.txt", {"reading the file of flows"}}},
        endcase{"no_flows",
                &advanced,
                dated,
                {"", "", "", "0"},
                {141, "", {advancedq + countq + "\""}}},
        endcase{"flows_beyond_a_work_array",
                &advanced,
                dated,
                {"", "", "", "10000"},
                {141, "", {advancedq + countq + "\""}}},
        // A rate is checked right after its question.
        endcase{"rate_of_minus_100_per_cent",
                &project,
                payback,
                {"", "", "1", "-100", "110", "-100"},
                {130, "", {projectq + rateq + "\""}}},
        endcase{"finance_rate_of_minus_100_per_cent",
                &project,
                mirr,
                {"", "", "1", "-100", "110", "-100"},
                {131, "", {projectq + "Finance rate, per cent per period?: \""}}},
        endcase{"yearly_rate_below_minus_100_per_cent",
                &advanced,
                dated,
                {"", "", "", "1", "-100", "2023-01-01", "-150"},
                {130, "", {advancedq + yearrateq + "\""}}},
        endcase{"typed_flow_not_a_number",
                &project,
                npv,
                {"", "", "2", "-100", "x"},
                {88, "sysin", {"typing the flows"}}},
        // The count is what ends a typed series: fewer lines than flows
        // run into the end of the input.
        endcase{"typed_series_cut_short",
                &project,
                npv,
                {"", "", "3", "-100", "0"},
                {87, "sysin", {"typing the flows"}}},
        endcase{"typed_date_not_a_date",
                &advanced,
                dated,
                {"", "", "", "2", "-100", "110", "2023-01-01", "2023-02-29"},
                {50, "", {"typing the dates"}}},
        endcase{"line_without_a_number_in_a_file",
                &project,
                npv,
                {"yes", "badline.txt"},
                {88,
                 "badline.txt",
                 {"reading the file of flows"},
                 {closesfile("badline.txt"), session::anyline()}}},
        // As in the partial payments' files, the 10000th number is beyond
        // the work array.
        endcase{"file_beyond_a_work_array",
                &project,
                irr,
                {"yes", "overfull.txt"},
                {47,
                 "",
                 {"reading the file of flows"},
                 {closesfile("overfull.txt"), session::anyline()}}},
        endcase{"line_of_31_characters_in_a_file",
                &project,
                payback,
                {"yes", "longline.txt"},
                {105, "longline.txt", {}, {closesfile("longline.txt"), session::anyline()}}},
        endcase{"line_not_a_date_in_a_file",
                &advanced,
                dated,
                {"yes", "amounts.txt", "baddate.txt"},
                {142,
                 "baddate.txt",
                 {"reading the file of dates"},
                 {closesfile("baddate.txt"), session::anyline()}}}),
    session::byname());

}  // namespace
