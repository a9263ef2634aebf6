// What the program writes on standard error, read the way the user sees
// it: diagnostic lines of at most 80 characters, each ended by CR LF; and
// an error report among them, matched line by line. The unit tests of the
// end of a run and the whole-program sessions both read reports with it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/testtexts.h"

namespace testsupport {

// The lines of text, or in problem the first way in which text is not a
// series of diagnostic lines.
struct diagnosticlines {
  std::vector<std::string> lines;
  std::string problem;
};

inline diagnosticlines splitdiagnostics(const std::string& text) {
  diagnosticlines d;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::string where = "line " + std::to_string(d.lines.size() + 1);
    if (end == std::string::npos) {
      d.problem = where + " is not ended by CR LF: \"" + line + "\"";
    } else if (line.find_first_of("\r\n") != std::string::npos) {
      d.problem = where + " holds a CR or LF of its own";
    } else if (line.size() > 80) {
      d.problem = where + " has " + std::to_string(line.size()) + " characters";
    }
    if (!d.problem.empty()) return d;
    d.lines.push_back(std::move(line));
    at = end + 2;
  }
  return d;
}

// One line expected on standard error.
struct expectedline {
  enum kind { exact, endswith, holds, anyline } how;
  std::vector<std::string> words;  // exact, endswith: one; holds: each must stand in the line

  bool matches(const std::string& line) const {
    switch (how) {
      case exact: return line == words.at(0);
      case endswith: return line.ends_with(words.at(0));
      case holds:
        for (const std::string& w : words) {
          if (line.find(w) == std::string::npos) return false;
        }
        return !line.empty();
      case anyline: return !line.empty();
    }
    return false;
  }
  void describe(std::ostream& os) const {
    const char* verbs[] = {"is", "ends with", "holds", "is any line"};
    os << verbs[how];
    for (std::size_t i = 0; i < words.size(); ++i)
      os << (i == 0 ? " \"" : ", \"") << words[i] << '"';
  }
};

inline expectedline is(std::string t) { return {expectedline::exact, {std::move(t)}}; }
inline expectedline endswith(std::string t) { return {expectedline::endswith, {std::move(t)}}; }
inline expectedline holds(std::vector<std::string> words) {
  return {expectedline::holds, std::move(words)};
}
// A line whose words are the program's own, such as the notice about the
// files closed at the end of the run.
inline expectedline anyline() { return {expectedline::anyline, {}}; }

// An error report: the caption ending in the error's number, the message
// of the error table, " Filename: " and the file for the errors of an
// operation on a file object, the line telling where the program was
// (holding the given words), the closing lines of the end of the run, and
// "Error terminated". The caption's and the location's words are the
// program's own; only the number and the named words are checked, unless
// the location is given whole (exactwhere: where holds the one text that
// follows "Where: ").
struct report {
  int number;
  std::string filename;            // for the errors that name their file
  std::vector<std::string> where;  // words of the line telling where
  std::vector<expectedline> closing = {};
  bool exactwhere = false;
};

// The lines after the head of a report: where, the closing lines of the
// end of the run, and "Error terminated".
inline std::vector<expectedline> reportclose(std::vector<expectedline> lines, expectedline where,
                                             const std::vector<expectedline>& closing) {
  lines.push_back(std::move(where));
  lines.insert(lines.end(), closing.begin(), closing.end());
  lines.push_back(is(text("errorterminated")));
  return lines;
}

inline std::vector<expectedline> reportlines(const report& r) {
  std::vector<expectedline> lines = {endswith(" " + std::to_string(r.number)),
                                     is(errormessage(r.number))};
  // The table of errors decides which reports name a file; a case that
  // gives a file for another error, or none for one of these, is wrong.
  EXPECT_EQ(namesfile(r.number), !r.filename.empty())
      << "error " << r.number << (namesfile(r.number) ? " names its file" : " names no file");
  if (namesfile(r.number)) lines.push_back(is(" Filename: " + r.filename));
  expectedline where = r.exactwhere ? is("Where: " + r.where.at(0)) : holds(r.where);
  return reportclose(std::move(lines), std::move(where), r.closing);
}

// The report of a failure that is none of the program's errors (the last
// resort of a run): its message line, then the line telling where, the
// closing lines and "Error terminated" as in every report.
inline std::vector<expectedline> internalreportlines(std::vector<std::string> where,
                                                     std::vector<expectedline> closing = {}) {
  return reportclose({is(text("internalerror"))}, holds(std::move(where)), closing);
}

// Matches text that is exactly these diagnostic lines.
class reportmatcher {
 public:
  using is_gtest_matcher = void;

  explicit reportmatcher(std::vector<expectedline> lines) : lines_(std::move(lines)) {}

  bool MatchAndExplain(const std::string& text, std::ostream* os) const {
    std::ostringstream why;
    bool ok = check(text, why);
    if (os != nullptr) *os << why.str();
    return ok;
  }
  void DescribeTo(std::ostream* os) const {
    *os << "is " << lines_.size() << " lines of at most 80 characters ended by CR LF, where";
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      *os << "\n    line " << i + 1 << ' ';
      lines_[i].describe(*os);
    }
  }
  void DescribeNegationTo(std::ostream* os) const { *os << "is not such a report"; }

 private:
  bool check(const std::string& text, std::ostream& why) const {
    diagnosticlines got = splitdiagnostics(text);
    if (!got.problem.empty()) {
      why << got.problem;
      return false;
    }
    if (got.lines.size() != lines_.size()) {
      why << "it has " << got.lines.size() << " lines";
      return false;
    }
    for (std::size_t i = 0; i < got.lines.size(); ++i) {
      if (!lines_[i].matches(got.lines[i])) {
        why << "line " << i + 1 << " is \"" << got.lines[i] << '"';
        return false;
      }
    }
    return true;
  }

  std::vector<expectedline> lines_;
};

// For EXPECT_TRUE: whether text is exactly the report, and if not, why.
inline testing::AssertionResult holdsreport(const std::string& text, const report& r) {
  reportmatcher m(reportlines(r));
  std::ostringstream why;
  if (m.MatchAndExplain(text, &why)) return testing::AssertionSuccess();
  std::ostringstream expected;
  m.DescribeTo(&expected);
  return testing::AssertionFailure()
         << "standard error:\n"
         << text << "\nwhich " << why.str() << ", but is to be a report that " << expected.str();
}

inline testing::Matcher<const std::string&> diagnostics(std::vector<expectedline> lines) {
  return reportmatcher(std::move(lines));
}

}  // namespace testsupport
