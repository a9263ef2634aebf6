#include "app/flowentry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/seriesdata.h"
#include "formula/flowseries.h"

namespace quantelo::topic {

namespace {

constexpr std::int32_t answerlength = 80;
constexpr std::string_view flowsprompt = "Name of file containing Flows or Enter? ";
constexpr std::string_view datesprompt = "Name of file containing Dates or Enter? ";

// The data questions: the names of the series' files, each empty where
// that series is typed. The names are asked for either way, so that the
// questions are the same whatever the first answer.
template <std::size_t N>
std::array<std::string, N> asksources(calculation& c,
                                      const std::array<std::string_view, N>& prompts) {
  bool fromfiles = seriesdata::datafromfiles(c.asktext(seriesdata::fromfilequestion, answerlength));
  std::array<std::string, N> names;
  for (std::size_t k = 0; k < N; ++k) {
    names[k] = c.asktext(prompts[k], answerlength);
    if (!fromfiles) names[k].clear();
  }
  return names;
}

// The number of values that read took from the named file; 0 after the
// notice that it could not be opened or held none.
template <class Read>
std::int32_t fromfile(calculation& c, const std::string& name, std::string_view reading,
                      std::string_view items, Read read) {
  c.during(reading);
  read(name);
  std::int32_t count = c.frm().index1 - 1;
  if (count == 0)
    c.notice(seriesdata::unusablefile(name, c.frm().lastfileopened(), items),
             seriesdata::nothingcomputed);
  return count;
}

// A series typed under its heading.
template <class Read>
void typed(calculation& c, const std::string& heading, std::string_view typing, Read read) {
  c.heading(heading);
  c.during(typing);
  read();
}

}  // namespace

bool periodflows::ask(calculation& c) {
  std::string name = asksources<1>(c, {flowsprompt})[0];
  if (!name.empty()) {
    count = fromfile(c, name, "reading the file of flows", "numbers",
                     [&](const std::string& n) { c.frm().read_file_to_array(n, values); });
    if (count == 0) return false;
    flowseries::checkfileflows(count, name);
    return true;
  }
  std::int32_t n = c.askcount("Number of periods?: ");
  flowseries::checkperiods(n);
  count = n + 1;
  typed(c, "CASH FLOWS CF0 TO CF" + std::to_string(n) + ", ONE PER LINE", "typing the flows",
        [&] { c.frm().read_n_reals(values, count); });
  return true;
}

bool datedseries::ask(calculation& c) {
  std::array<std::string, 2> names = asksources<2>(c, {flowsprompt, datesprompt});
  std::optional<std::int32_t> typedcount;
  // The number of flows is asked once, before the first series typed.
  auto flowstotype = [&] {
    if (!typedcount) {
      typedcount = c.askcount("Number of flows?: ");
      flowseries::checkflows(*typedcount);
    }
    return *typedcount;
  };
  std::int32_t amounts = 0;
  if (!names[0].empty()) {
    amounts = fromfile(c, names[0], "reading the file of flows", "numbers",
                       [&](const std::string& n) { c.frm().read_file_to_array(n, amountvalues); });
    if (amounts == 0) return false;
  } else {
    amounts = flowstotype();
    typed(c, "AMOUNTS OF THE FLOWS, ONE PER LINE", "typing the amounts",
          [&] { c.frm().read_n_reals(amountvalues, amounts); });
  }
  std::int32_t dates = 0;
  if (!names[1].empty()) {
    dates = fromfile(c, names[1], "reading the file of dates", "dates",
                     [&](const std::string& n) { c.frm().read_file_to_dates(n, dayvalues); });
    if (dates == 0) return false;
  } else {
    dates = flowstotype();
    typed(c, "DATES OF THE FLOWS YYYY-MM-DD, ONE PER LINE", "typing the dates",
          [&] { c.frm().read_n_dates(dayvalues, dates); });
  }
  if (amounts != dates) {
    c.notice(seriesdata::lengthsgiven(amounts, "amount", dates, "date"), seriesdata::equallylong);
    return false;
  }
  count = amounts;
  return true;
}

std::int32_t raterows(const cashflows::everyrate& r) {
  return 1 + std::min(r.count, cashflows::shownrates);
}

namespace {

// How many rates there are, and what the theory proves of them: "1,
// unique" where the flows change sign once; where the running sum does,
// the one positive rate is unique, said where exactly one was found.
std::string counttext(const cashflows::everyrate& r, std::span<const double> shown) {
  if (r.count == 0) return std::string(calculation::noratetext);
  std::string text = std::to_string(r.count);
  if (r.count > cashflows::shownrates)
    text += ", first " + std::to_string(cashflows::shownrates) + " shown";
  auto positive = std::count_if(shown.begin(), shown.end(), [](double x) { return x > 0; });
  if (r.proved == cashflows::uniqueness::onlyrate && r.count == 1) text += ", unique";
  if (r.proved == cashflows::uniqueness::onlypositiverate && positive == 1 &&
      r.count <= cashflows::shownrates)
    text += r.count == 1 ? ", unique" : ", the positive one unique";
  return text;
}

}  // namespace

void showrates(calculation& c, const cashflows::everyrate& r, std::string_view countlabel) {
  auto n = static_cast<std::size_t>(std::min(r.count, cashflows::shownrates));
  std::span<const double> shown(r.rates.data(), n);
  c.showtext(countlabel, counttext(r, shown));
  for (std::size_t k = 0; k < n; ++k) c.showrate("Rate " + std::to_string(k + 1) + ":", shown[k]);
}

}  // namespace quantelo::topic
