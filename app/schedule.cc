#include "app/schedule.h"

#include <string>

#include "console/cents.h"
#include "console/newfile.h"
#include "console/standardfiles.h"
#include "screen/screen.h"

namespace quantelo::topic {

using console::sysout;

namespace {

constexpr std::string_view fileprompt = "Name of file for the schedule or Enter? ";
constexpr std::int32_t filenamelength = 80;
constexpr std::string_view totallabel = "Total";
// A page: the headings on row 1, the rows from row 2 to row 22, above
// row 23; the wait has row 24.
constexpr std::int32_t headingrow = 1;
constexpr std::int32_t rowsperpage = 21;
constexpr std::int32_t periodwidth = 6;
constexpr std::int32_t amountwidth = 18;
constexpr std::string_view blanks = "                  ";

// What the first pass through the rows found.
struct summary {
  std::int32_t count = 0;
  std::array<std::int64_t, 3> totals{};
};

summary summarise(schedule::rows& rows) {
  summary s;
  schedule::row r{};
  rows.rewind();
  while (rows.next(r)) {
    ++s.count;
    for (std::size_t k = 0; k < s.totals.size(); ++k) s.totals[k] = console::cents::sum(s.totals[k], r.cents[k]);
    console::cents::sum(r.cents[3], 0);  // the balance, checked as the rest
  }
  return s;
}

// --- The file ----------------------------------------------------------

void appendcents(std::string& line, std::int64_t amount) {
  char item[console::cents::textmax];
  line += ',';
  line.append(item, console::cents::edit(amount, item));
}

// The whole schedule as CSV: the headings, a row a period, the totals
// with the balance's field left empty; fields without quotes, since none
// holds a comma, a quote or a line end, and lines ended by CR LF.
std::string writefile(const std::string& name, const schedulelayout& layout, schedule::rows& rows,
                      const summary& s) {
  console::newfile file(name);
  std::string line;
  for (std::string_view heading : layout.headings) {
    if (!line.empty()) line += ',';
    line += heading;
  }
  line += "\r\n";
  file.write(line);
  schedule::row r{};
  rows.rewind();
  while (rows.next(r)) {
    line = std::to_string(r.period);
    for (std::int64_t amount : r.cents) appendcents(line, amount);
    line += "\r\n";
    file.write(line);
  }
  line = totallabel;
  for (std::int64_t total : s.totals) appendcents(line, total);
  line += ",\r\n";
  file.write(line);
  return file.finish();
}

// --- The screen --------------------------------------------------------

void rightjustified(std::string_view text, std::int32_t width) {
  auto w = static_cast<std::size_t>(width);
  if (text.size() < w) sysout.outtext(blanks.substr(0, w - text.size()));
  sysout.outtext(text);
}

void headings(screen& scr, const schedulelayout& layout) {
  scr.eraseandhome();
  scr.movecursorto(headingrow, 0);
  rightjustified(layout.headings[0], periodwidth);
  for (std::size_t k = 1; k < layout.headings.size(); ++k) rightjustified(layout.headings[k], amountwidth);
  sysout.outimage();
}

void showrow(screen& scr, std::int32_t at, const schedule::row& r) {
  scr.movecursorto(at, 0);
  sysout.outint(r.period, periodwidth);
  for (std::int64_t amount : r.cents) sysout.outcents(amount, amountwidth);
  sysout.outimage();
}

void showtotals(screen& scr, std::int32_t at, const summary& s) {
  scr.movecursorto(at, 0);
  rightjustified(totallabel, periodwidth);
  for (std::int64_t total : s.totals) sysout.outcents(total, amountwidth);
  sysout.outimage();
}

// The pages: each full one is followed by the wait, where a line that
// begins with 0 skips to the last page; the last one, which the totals
// end (alone on it where the rows filled the page before), by the wait
// of the calculation.
void showpages(calculation& c, const schedulelayout& layout, schedule::rows& rows,
               const summary& s) {
  screen& scr = c.scr();
  scr.colr(scr.green, scr.black);
  std::int32_t lastpage = s.count / rowsperpage;
  schedule::row r{};
  rows.rewind();
  for (std::int32_t page = 0; page <= lastpage; ++page) {
    c.during("showing the schedule");
    headings(scr, layout);
    std::int32_t onpage = page == lastpage ? s.count - page * rowsperpage : rowsperpage;
    for (std::int32_t k = 0; k < onpage && rows.next(r); ++k) showrow(scr, headingrow + 1 + k, r);
    if (page == lastpage) {
      showtotals(scr, headingrow + 1 + onpage, s);
      break;
    }
    c.during("waiting for Enter");
    if (scr.enterorzero()) {
      for (std::int32_t k = (page + 1) * rowsperpage; k < lastpage * rowsperpage; ++k) rows.next(r);
      page = lastpage - 1;
    }
  }
  c.finish();
}

}  // namespace

void showschedule(calculation& c, const schedulelayout& layout, schedule::rows& rows) {
  c.during("computing the results");
  summary s = summarise(rows);
  std::string name = c.asktext(fileprompt, filenamelength);
  if (!name.empty()) {
    c.during("writing the file");
    std::string failure = writefile(name, layout, rows, s);
    if (!failure.empty()) c.notice(failure);
  }
  showpages(c, layout, rows, s);
}

}  // namespace quantelo::topic
