// The example sessions of README.md and of the manual page, run as the
// documents give them: the commands are read out of the documents, each
// session's answers are followed through the calculation's steps
// (tests/dialogues.txt), and every result the calculation shows is worked
// out by the exact model. The program must show those results, and the
// document's words around the example must name each of them.
#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactmodel.h"
#include "testsupport/scratchfolder.h"
#include "testsupport/testtexts.h"

namespace {

std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The bytes of a printf format of the documents: \n and \\ are the only
// escapes they use.
std::string printed(const std::string& format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\' && i + 1 < format.size()) {
      char c = format[++i];
      out += c == 'n' ? '\n' : c;
    } else {
      out += format[i];
    }
  }
  return out;
}

struct example {
  std::string where;  // the document and line
  std::vector<std::pair<std::string, std::string>> files;  // made before the run
  std::string input;
  std::string words;  // the document's text around the example
};

// Reads one shell command of an example: printf 'FORMAT' > FILE makes a
// file, printf 'FORMAT' | ... quantelo ... is the session.
void command(const std::string& line, example& e) {
  std::size_t open = line.find("printf '");
  if (open == std::string::npos) return;
  std::size_t close = line.find('\'', open + 8);
  if (close == std::string::npos) return;
  std::string bytes = printed(line.substr(open + 8, close - open - 8));
  std::string rest = line.substr(close + 1);
  std::size_t redirect = rest.find('>');
  if (redirect != std::string::npos && rest.find('|') == std::string::npos) {
    std::istringstream name(rest.substr(redirect + 1));
    std::string file;
    name >> file;
    e.files.emplace_back(file, bytes);
  } else if (rest.find('|') != std::string::npos && rest.find("quantelo") != std::string::npos) {
    e.input = bytes;
  }
}

// README.md: an indented line that pipes printf into the program, with the
// paragraphs before and after it.
std::vector<example> readmeexamples() {
  std::vector<std::string> lines = session::lines(readfile(QUANTELO_SOURCE "/README.md"));
  std::vector<example> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("    printf '") || lines[i].find("quantelo") == std::string::npos)
      continue;
    example e;
    e.where = "README.md, line " + std::to_string(i + 1);
    command(lines[i], e);
    // The paragraph before the block, and the one after it.
    std::size_t from = i;
    while (from > 0 && lines[from - 1].empty()) --from;
    while (from > 0 && !lines[from - 1].empty()) --from;
    std::size_t to = i + 1;
    while (to < lines.size() && lines[to].empty()) ++to;
    while (to < lines.size() && !lines[to].empty()) ++to;
    for (std::size_t k = from; k < to; ++k)
      if (k != i) e.words += lines[k] + "\n";
    found.push_back(e);
  }
  return found;
}

// The manual page's text without the escapes its examples use.
std::string unescaped(std::string line) {
  for (auto [from, to] : {std::pair{"\\(aq", "'"}, {"\\e", "\\"}, {"\\-", "-"}, {"\\&", ""}}) {
    for (std::size_t at = line.find(from); at != std::string::npos;
         at = line.find(from, at + std::string(to).size()))
      line.replace(at, std::string(from).size(), to);
  }
  return line;
}

// docs/quantelo.1: the .EX blocks of EXAMPLES, with the text since the end
// of the block before.
std::vector<example> manualexamples() {
  std::vector<std::string> lines = session::lines(readfile(QUANTELO_SOURCE "/docs/quantelo.1"));
  std::vector<example> found;
  std::string words;
  bool inexamples = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(".SH")) {
      inexamples = line == ".SH EXAMPLES";
      words.clear();
      continue;
    }
    if (!inexamples) continue;
    if (line != ".EX") {
      if (!line.starts_with(".")) words += unescaped(line) + "\n";
      continue;
    }
    example e;
    e.where = "docs/quantelo.1, line " + std::to_string(i + 1);
    std::string joined;
    for (++i; i < lines.size() && lines[i] != ".EE"; ++i) {
      std::string l = unescaped(lines[i]);
      joined += l;
      if (!l.empty() && l.back() == '|') continue;  // the command goes on
      command(joined, e);
      joined.clear();
    }
    e.words = words;
    words.clear();
    found.push_back(e);
  }
  return found;
}

// The answers of a session as the program reads them: a question takes the
// first item of the next line that holds one, a text answer the next line,
// and a question written as a line the next item from where the last
// answer ended.
class answers {
 public:
  explicit answers(const std::string& input) : lines_(session::lines(input)) {}

  std::string nextline() {
    pos_ = 0;
    return at_ < lines_.size() ? lines_[at_++] : "";
  }
  std::string item() {
    for (;;) {
      std::string line = nextline();
      std::istringstream in(line);
      std::string first;
      if (in >> first) return first;
      if (at_ >= lines_.size()) return "";
    }
  }
  std::string text() {
    std::string line = nextline();
    current_ = line;
    pos_ = std::min<std::size_t>(line.size(), 80);
    line = line.substr(0, pos_);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  std::string nextitem() {
    for (;;) {
      std::size_t start = current_.find_first_not_of(" \t", pos_);
      if (start != std::string::npos) {
        std::size_t end = current_.find_first_of(" \t", start);
        pos_ = end == std::string::npos ? current_.size() : end;
        return current_.substr(start, pos_ - start);
      }
      if (at_ >= lines_.size()) return "";
      current_ = nextline();
    }
  }

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
  std::string current_;
  std::size_t pos_ = 0;
};

// A data file's numbers: the first item of each line that holds one.
std::vector<std::string> filenumbers(const std::string& bytes) {
  std::vector<std::string> numbers;
  for (const std::string& line : session::lines(bytes)) {
    std::istringstream in(line);
    std::string first;
    if (in >> first) numbers.push_back(first);
  }
  return numbers;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The results that the example's calculation shows, worked out by the
// exact model from its answers: each as its label and its field.
std::vector<std::string> expectedresults(const example& e, std::vector<std::string>& values) {
  answers in(e.input);
  int mainchoice = std::stoi(in.item());
  int choice = std::stoi(in.item());
  const testsupport::dialogue* d = nullptr;
  for (const char* name : {"exact", "ordinary", "present", "merchants", "unitedstates"}) {
    const testsupport::dialogue& candidate = testsupport::dialogueof(name);
    if (candidate.mainchoice == mainchoice && candidate.choice == choice) d = &candidate;
  }
  if (d == nullptr) {
    ADD_FAILURE() << "no calculation at choices " << mainchoice << " and " << choice;
    return {};
  }
  std::map<std::string, std::string> given;
  std::map<std::string, std::vector<std::string>> series;
  bool fromfiles = false;
  for (const testsupport::step& s : d->steps) {
    if (s.kind == "ask") {
      given[s.answer] = in.item();
    } else if (s.kind == "text") {
      given[s.answer] = in.text();
      if (s.answer == "fromfile") {
        std::string a = lower(given[s.answer]);
        std::size_t first = a.find_first_not_of(' ');
        a = first == std::string::npos ? "" : a.substr(first);
        fromfiles = !a.empty() && a != "no" && a != "n";
      }
    } else if (s.kind == "line") {
      given[s.answer] = in.nextitem();
    } else if (s.kind == "series") {
      const std::string& file = given[s.answer == "payments" ? "amountsfile" : "daysfile"];
      if (fromfiles && !file.empty()) {
        for (const auto& [name, bytes] : e.files)
          if (name == file) series[s.answer] = filenumbers(bytes);
      } else {
        // Values up to the first that is not above the stop.
        double stop = std::stod(s.stop);
        for (std::string v = in.item(); exactmodel::typedvalue(v) > stop; v = in.item())
          series[s.answer].push_back(v);
      }
    } else if (s.kind == "enter") {
      in.nextline();
    }
  }
  double r = exactmodel::rate_of_interest(exactmodel::typedvalue(given["percent"])).value;
  std::map<std::string, exactmodel::outcome> results;
  if (d->name == "merchants" || d->name == "unitedstates") {
    std::vector<double> amounts;
    std::vector<std::int32_t> days;
    for (const std::string& a : series["payments"]) amounts.push_back(exactmodel::typedvalue(a));
    for (const std::string& x : series["paymentdays"]) days.push_back(std::stoi(x));
    double debt = exactmodel::typedvalue(given["amount"]);
    if (d->name == "merchants") {
      auto due = static_cast<std::int32_t>(
          exactmodel::nearestinteger(exactmodel::decimalvalue(given["duedays"])).get_si());
      results["sumdue"] = exactmodel::merchants_rule(debt, r, due, days, amounts);
    } else {
      results["sumdue"] = exactmodel::usa_rule(debt, r, days, amounts);
    }
  } else {
    double p = exactmodel::typedvalue(given["amount"]);
    std::int32_t days = std::stoi(given["days"]);
    std::int32_t year = d->name == "exact" ? std::stoi(given["yearlength"]) : 360;
    results["interest"] = exactmodel::interest_amount(p, r, days, year);
    results["accumulated"] = exactmodel::accumulated_value(p, r, days, year);
    results["present"] = exactmodel::present_value(p, r, days);
  }
  std::vector<std::string> shown;
  for (const testsupport::step& s : d->steps) {
    if (s.kind != "result") continue;
    const exactmodel::outcome& o = results.at(s.name);
    EXPECT_EQ(o.error, 0) << s.name;
    values.push_back(exactmodel::editfix(o.value, 2));
    shown.push_back(screenbytes::at(s.row, s.col) +
                    screenbytes::line(s.text + exactmodel::fixfield(o.value, 2, s.width)));
  }
  return shown;
}

void runexample(const example& e) {
  SCOPED_TRACE(e.where);
  ASSERT_FALSE(e.input.empty()) << "no session read from the example";
  testsupport::scratchfolder folder("quantelo-example");
  for (const auto& [name, bytes] : e.files) folder.write(name, bytes);
  session::launch how;
  how.workdir = folder.path();
  session::outcome o = session::run(e.input, nullptr, how);
  session::expectnormalend(o);
  std::vector<std::string> values;
  std::size_t at = 0;
  for (const std::string& result : expectedresults(e, values)) {
    std::size_t found = o.out.find(result, at);
    EXPECT_NE(found, std::string::npos) << "not shown: " << result;
    if (found != std::string::npos) at = found + result.size();
  }
  ASSERT_FALSE(values.empty()) << "the example shows no result";
  for (const std::string& v : values)
    EXPECT_NE(e.words.find(v), std::string::npos)
        << "the document's words around the example do not name " << v << ":\n"
        << e.words;
}

TEST(Examples, TheReadmeSessionsShowWhatItSays) {
  std::vector<example> all = readmeexamples();
  ASSERT_FALSE(all.empty()) << "no example session found in README.md";
  for (const example& e : all) runexample(e);
}

TEST(Examples, TheManualPageSessionsShowWhatItSays) {
  std::vector<example> all = manualexamples();
  ASSERT_FALSE(all.empty()) << "no example session found in docs/quantelo.1";
  for (const example& e : all) runexample(e);
}

}  // namespace
