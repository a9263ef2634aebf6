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

// The totals of the first three columns, added as the rows come.
using totals = std::array<std::int64_t, 3>;

void addto(totals& t, const schedule::row& r) {
  for (std::size_t k = 0; k < t.size(); ++k) t[k] = console::cents::sum(t[k], r.cents[k]);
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
std::string writefile(const std::string& name, const schedulelayout& layout, schedule::rows& rows) {
  console::newfile file(name);
  std::string line;
  for (std::string_view heading : layout.headings) {
    if (!line.empty()) line += ',';
    line += heading;
  }
  line += "\r\n";
  file.write(line);
  schedule::row r{};
  totals sums{};
  rows.rewind();
  while (rows.next(r)) {
    addto(sums, r);
    line = std::to_string(r.period);
    for (std::int64_t amount : r.cents) appendcents(line, amount);
    line += "\r\n";
    file.write(line);
  }
  line = totallabel;
  for (std::int64_t total : sums) appendcents(line, total);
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

void showtotals(screen& scr, std::int32_t at, const totals& sums) {
  scr.movecursorto(at, 0);
  rightjustified(totallabel, periodwidth);
  for (std::int64_t total : sums) sysout.outcents(total, amountwidth);
  sysout.outimage();
}

// The pages, each computed and then shown: a full one is followed by the
// wait, where a line that begins with 0 skips to the last page (the pages
// before it are computed, not shown); the last one, which the totals end
// (alone on it where the rows filled the page before), by the wait of the
// calculation. A page's rows are all that is held.
void showpages(calculation& c, const schedulelayout& layout, schedule::rows& rows) {
  screen& scr = c.scr();
  scr.colr(scr.green, scr.black);
  std::array<schedule::row, rowsperpage> page{};
  totals sums{};
  schedule::row next{};
  rows.rewind();
  bool more = rows.next(next);
  bool skipping = false;
  c.during("showing the schedule");
  for (;;) {
    std::int32_t onpage = 0;
    while (more && onpage < rowsperpage) {
      addto(sums, next);
      page[static_cast<std::size_t>(onpage++)] = next;
      more = rows.next(next);
    }
    bool last = !more && onpage < rowsperpage;
    if (!skipping || last) {
      headings(scr, layout);
      for (std::int32_t k = 0; k < onpage; ++k) showrow(scr, headingrow + 1 + k, page[static_cast<std::size_t>(k)]);
    }
    if (last) {
      showtotals(scr, headingrow + 1 + onpage, sums);
      break;
    }
    if (!skipping) {
      c.during("waiting for Enter");
      skipping = scr.enterorzero();
      c.during("showing the schedule");
    }
  }
  c.finish();
}

}  // namespace

void showschedule(calculation& c, const schedulelayout& layout, schedule::rows& rows) {
  std::string name = c.asktext(fileprompt, filenamelength);
  if (!name.empty()) {
    c.during("writing the file");
    std::string failure = writefile(name, layout, rows);
    if (!failure.empty()) c.notice(failure);
  }
  showpages(c, layout, rows);
}

}  // namespace quantelo::topic
