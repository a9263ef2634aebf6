// Whole sessions of random calculations against the exact model: every
// computing choice of the simple interest menu, and both partial payment
// rules with the series typed or read from data files. Each amount the
// program shows is compared with the model's value edited by the model's
// own fixed-point editing. Many calculations go into one run, so that a
// few processes carry thousands of them. A failure names the seed, the
// session and the calculation; QUANTELO_DIFF_SEED runs another seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "session.h"
#include "testsupport/casescale.h"
#include "testsupport/draws.h"
#include "testsupport/exactmodel.h"
#include "testsupport/scratchfolder.h"
#include "testsupport/seed.h"
#include "testsupport/testtexts.h"

namespace {

using testsupport::seed;

constexpr int sessions = 6;
constexpr int calculationspersession = testsupport::emulatedcases(400);

using exactmodel::typedvalue;

class generator : public testsupport::draws {
 public:
  using draws::draws;

  // A positive amount as the user would type it: whole cents, or any
  // double with its 17 significant digits; half of them from 10^14 up,
  // where the results show 17 significant digits.
  std::string amount(bool large) {
    double magnitude = large ? std::pow(10.0, uniform(14, 19)) : std::pow(10.0, uniform(0, 9));
    if (chance(0.5) && magnitude < 1e15) {  // at most 17 digits
      auto cents = static_cast<std::int64_t>(magnitude * 100);
      char text[32];
      std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                    static_cast<long long>(cents % 100));
      return text;
    }
    return seventeen(magnitude * uniform(1, 2));
  }

  // Any double in 17 significant digits, which read back as that double.
  static std::string seventeen(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.16e", x);
    std::string s = text;
    s[s.find('e')] = '&';
    return s;
  }

  // A rate in per cent with up to three decimals.
  std::string percent() {
    std::int64_t thousandths = between(0, 40000);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(thousandths / 1000),
                  static_cast<long long>(thousandths % 1000));
    return text;
  }

  std::int32_t days(std::int32_t lo) { return static_cast<std::int32_t>(between(lo, 1500)); }
};

double rate(const std::string& percent) {
  return exactmodel::rate_of_interest(typedvalue(percent)).value;
}

// One calculation: the lines typed, and the labels and fields it shows.
struct shown {
  std::string label;
  std::string field;
};
struct calculation {
  std::string input;
  std::vector<shown> results;
};

// The answers of one calculation by what they answer (the answer names of
// tests/dialogues.txt): one line each; a series' values, or nothing for a
// series read from a file.
struct typedanswers {
  std::map<std::string, std::string> lines;
  std::map<std::string, std::optional<std::vector<std::string>>> series;
};

// The calculation as its dialogue asks for it: the input in the order of
// its questions, and each result step's label and field with the model's
// value, given by the label's name.
calculation asked(const char* dialogue, const typedanswers& a,
                  const std::map<std::string, exactmodel::outcome>& results) {
  const testsupport::dialogue& d = testsupport::dialogueof(dialogue);
  calculation c;
  c.input = testsupport::typedinput(
      d, [&](const testsupport::step& s) -> std::optional<std::vector<std::string>> {
        if (s.kind == "series") return a.series.at(s.answer);
        return std::vector<std::string>{a.lines.at(s.answer)};
      });
  for (const testsupport::step& s : d.steps) {
    if (s.kind == "result")
      c.results.push_back({s.text, exactmodel::fixfield(results.at(s.name).value, 2, s.width)});
  }
  return c;
}

// Finds each label in turn after the end of the last and compares the
// field that follows it.
void compare(const std::string& out, const std::vector<calculation>& calcs, int session) {
  std::size_t at = 0;
  int failures = 0;
  for (std::size_t c = 0; c < calcs.size() && failures < 5; ++c) {
    for (const shown& s : calcs[c].results) {
      std::size_t found = out.find(s.label, at);
      if (found == std::string::npos) {
        ADD_FAILURE() << "seed " << seed() << " session " << session << " calculation " << c
                      << ": \"" << s.label << "\" not shown; typed:\n"
                      << calcs[c].input;
        return;
      }
      at = found + s.label.size();
      std::string field = out.substr(at, s.field.size());
      if (field != s.field) {
        ++failures;
        ADD_FAILURE() << "seed " << seed() << " session " << session << " calculation " << c
                      << ": " << s.label << "\n  shown \"" << field << "\"\n  model \"" << s.field
                      << "\"\ntyped:\n"
                      << calcs[c].input;
      }
      at += s.field.size();
    }
  }
}

std::string joined(const std::vector<calculation>& calcs) {
  std::string s;
  for (const calculation& c : calcs) s += c.input;
  return s;
}

calculation simpleinterest(generator& g, bool large) {
  static const char* const choices[] = {"exact", "ordinary", "present"};
  const char* dialogue = choices[g.between(0, 2)];
  std::string amount = g.amount(large);
  std::string percent = g.percent();
  std::int32_t d = g.days(g.chance(0.05) ? -400 : 0);
  double r = rate(percent);
  double p = typedvalue(amount);
  typedanswers a{{{"amount", amount}, {"percent", percent}, {"days", std::to_string(d)}}, {}};
  std::map<std::string, exactmodel::outcome> results;
  if (std::string(dialogue) == "present") {
    results["present"] = exactmodel::present_value(p, r, d);
  } else {
    std::int32_t year = 360;
    if (std::string(dialogue) == "exact") {
      year = g.chance(0.8) ? static_cast<std::int32_t>(g.between(365, 366))
                           : static_cast<std::int32_t>(g.between(1, 1000));
      a.lines["yearlength"] = std::to_string(year);
    }
    results["interest"] = exactmodel::interest_amount(p, r, d, year);
    results["accumulated"] = exactmodel::accumulated_value(p, r, d, year);
  }
  return asked(dialogue, a, results);
}

TEST(DifferentialSessions, SimpleInterest) {
  for (int s = 0; s < sessions; ++s) {
    generator g(seed() * 1000 + static_cast<std::uint64_t>(s));
    std::vector<calculation> calcs;
    for (int i = 0; i < calculationspersession; ++i) calcs.push_back(simpleinterest(g, i % 2 == 0));
    session::outcome o = session::run("2\n" + joined(calcs) + "0\n0\n");
    session::expectnormalend(o);
    compare(o.out, calcs, s);
  }
}

// A folder for the data files of the sessions, removed at the end. The
// sessions run in it and name the files without a folder, since a
// file-name answer keeps 80 characters and TMPDIR may be long.
class datafolder {
 public:
  // A new file holding the lines; its name within the folder.
  std::string write(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    std::string name = std::to_string(files_++);
    folder_.write(name, text);
    return name;
  }
  const std::string& path() const { return folder_.path(); }

 private:
  testsupport::scratchfolder folder_{"quantelo-diff"};
  int files_ = 0;
};

calculation partialpayments(generator& g, bool large, datafolder& folder) {
  bool merchants = g.chance(0.5);
  std::string debt = g.amount(large);
  std::string percent = g.percent();
  double r = rate(percent);
  auto n = static_cast<std::size_t>(g.between(1, 6));
  // Amounts and days as typed or as a file holds them. The United States
  // rule is followed pair by pair, so that an amount can be the interest
  // accrued less the payments held, exactly.
  std::vector<std::string> amounttexts, daytexts;
  std::vector<double> amounts;
  std::vector<std::int32_t> days;
  exactmodel::usarule rule(typedvalue(debt), r);
  for (std::size_t k = 0; k < n; ++k) {
    days.push_back(g.days(1));
    daytexts.push_back(std::to_string(days.back()));
    double accrued = rule.accruedafter(days.back());
    // Merchant's rule amounts typed must be above 0; an amount of 0 is the
    // due date of the United States rule.
    double amount = typedvalue(debt) * g.uniform(0.001, 0.5);
    if (!merchants) {
      switch (g.between(0, 4)) {
        case 0: amount = 0; break;
        case 1: amount = accrued * g.uniform(0, 1); break;  // held
        case 2:
          if (std::optional<double> tie = rule.tie(days.back())) amount = *tie;
          break;
        default: amount = rule.balance() * g.uniform(0, 0.6) + accrued; break;
      }
      if (!(amount > 0)) amount = 0;  // below -1 would end the series
    }
    std::string a = amount == 0 ? "0" : generator::seventeen(amount);
    amounttexts.push_back(a);
    amounts.push_back(typedvalue(a));
    rule.pay(amounts.back(), days.back());
  }
  bool fromfiles = g.chance(0.5);
  bool amountfile = fromfiles && g.chance(0.7);
  bool dayfile = fromfiles && (!amountfile || g.chance(0.7));
  typedanswers a;
  a.lines["fromfile"] = fromfiles ? "yes" : "";
  a.lines["amountsfile"] = amountfile ? folder.write(amounttexts) : "";
  a.lines["daysfile"] = dayfile ? folder.write(daytexts) : "";
  a.lines["amount"] = debt;
  a.lines["percent"] = percent;
  // A series read from a file is not typed.
  using typedseries = std::optional<std::vector<std::string>>;
  a.series["payments"] = amountfile ? std::nullopt : typedseries(amounttexts);
  a.series["paymentdays"] = dayfile ? std::nullopt : typedseries(daytexts);
  exactmodel::outcome sum;
  if (merchants) {
    // The days to the due date are read as a real and rounded to even.
    std::string due = std::to_string(g.between(0, 1500));
    if (g.chance(0.3)) due += ".5";
    a.lines["duedays"] = due;
    auto duedays = static_cast<std::int32_t>(
        exactmodel::nearestinteger(exactmodel::exact(typedvalue(due))).get_si());
    sum = exactmodel::merchants_rule(typedvalue(debt), r, duedays, days, amounts);
  } else {
    sum = exactmodel::usa_rule(typedvalue(debt), r, days, amounts);
  }
  return asked(merchants ? "merchants" : "unitedstates", a, {{"sumdue", sum}});
}

TEST(DifferentialSessions, PartialPayments) {
  datafolder folder;
  for (int s = 0; s < sessions; ++s) {
    generator g(seed() * 1000 + 500 + static_cast<std::uint64_t>(s));
    std::vector<calculation> calcs;
    for (int i = 0; i < calculationspersession; ++i)
      calcs.push_back(partialpayments(g, i % 2 == 0, folder));
    session::launch how;
    how.workdir = folder.path();
    session::outcome o = session::run("4\n" + joined(calcs) + "0\n0\n", nullptr, how);
    session::expectnormalend(o);
    compare(o.out, calcs, s);
  }
}

}  // namespace
