#include "testsupport/testtexts.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

struct entry {
  std::vector<std::string> fields;
  std::string text;
};

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> all;
  for (std::string w; in >> w;) all.push_back(w);
  return all;
}

// The lines of a file of the tests' folder that hold something: not empty,
// not a comment.
std::vector<std::string> contentlines(const char* name) {
  std::string path = std::string(QUANTELO_TESTS_FOLDER) + "/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

// name -> its entries, in the order of the file.
const std::map<std::string, std::vector<entry>, std::less<>>& table() {
  static const auto all = [] {
    std::map<std::string, std::vector<entry>, std::less<>> t;
    for (const std::string& line : contentlines("screentexts.txt")) {
      std::size_t open = line.find('"');
      std::size_t close = line.rfind('"');
      if (open == std::string::npos || close == open)
        throw std::runtime_error("screentexts.txt: no quoted text in: " + line);
      std::vector<std::string> head = words(line.substr(0, open));
      if (head.empty()) throw std::runtime_error("screentexts.txt: no name in: " + line);
      std::string name = head.front();
      head.erase(head.begin());
      t[name].push_back({head, line.substr(open + 1, close - open - 1)});
    }
    return t;
  }();
  return all;
}

const std::vector<entry>& entries(std::string_view name) {
  auto found = table().find(name);
  if (found == table().end())
    throw std::runtime_error("no text \"" + std::string(name) + "\" in screentexts.txt");
  return found->second;
}

// An error of the table, one of the program's own, or one of a value
// outside a formula's domain.
const entry& errorentry(int number) {
  for (const char* kind : {"error", "ownerror", "domainerror"}) {
    for (const entry& e : entries(kind)) {
      if (std::stoi(e.fields.at(0)) == number) return e;
    }
  }
  throw std::runtime_error("no error " + std::to_string(number) + " in screentexts.txt");
}

int number(const std::string& field) { return field == "-" ? -1 : std::stoi(field); }

step parsestep(const std::vector<std::string>& w) {
  auto need = [&](std::size_t n) {
    if (w.size() != n)
      throw std::runtime_error("dialogues.txt: step \"" + w[0] + "\" takes " +
                               std::to_string(n - 1) + " fields");
  };
  step s;
  s.kind = w[0];
  if (s.kind == "ask") {
    need(5);
    s.row = number(w[1]);
    s.col = number(w[2]);
    s.name = w[3];
    s.answer = w[4];
  } else if (s.kind == "text" || s.kind == "line") {
    need(3);
    s.name = w[1];
    s.answer = w[2];
  } else if (s.kind == "series") {
    need(5);
    s.name = w[1];
    s.end = text(w[2]);
    s.answer = w[3];
    s.stop = w[4];
  } else if (s.kind == "colours") {
    need(3);
    s.background = w[1];
    s.foreground = w[2];
  } else if (s.kind == "result") {
    need(5);
    s.row = number(w[1]);
    s.col = number(w[2]);
    s.name = w[3];
    s.width = std::stoi(w[4]);
  } else if (s.kind != "erase" && s.kind != "enter") {
    throw std::runtime_error("dialogues.txt: unknown step \"" + s.kind + "\"");
  } else {
    need(1);
  }
  if (!s.name.empty()) s.text = text(s.name);
  return s;
}

}  // namespace

const std::string& text(std::string_view name) {
  const std::vector<entry>& all = entries(name);
  if (all.size() != 1)
    throw std::runtime_error("screentexts.txt gives " + std::to_string(all.size()) +
                             " texts named \"" + std::string(name) + "\"");
  return all.front().text;
}

const std::vector<std::string>& texts(std::string_view name) {
  static std::map<std::string, std::vector<std::string>, std::less<>> lists;
  auto found = lists.find(name);
  if (found == lists.end()) {
    std::vector<std::string> list;
    for (const entry& e : entries(name)) list.push_back(e.text);
    found = lists.emplace(std::string(name), std::move(list)).first;
  }
  return found->second;
}

std::vector<numberedtext> numberedtexts(std::string_view name) {
  std::vector<numberedtext> all;
  for (const entry& e : entries(name)) all.push_back({std::stoi(e.fields.at(0)), e.text});
  return all;
}

const std::string& errormessage(int number) { return errorentry(number).text; }

bool namesfile(int number) { return errorentry(number).fields.at(1) == "file"; }

namespace {
std::vector<int> numbersof(std::string_view kind) {
  std::vector<int> all;
  for (const entry& e : entries(kind)) all.push_back(std::stoi(e.fields.at(0)));
  return all;
}
}  // namespace

std::vector<int> errornumbers() { return numbersof("error"); }

std::vector<int> domainerrornumbers() { return numbersof("domainerror"); }

const dialogue& dialogueof(std::string_view name) {
  static const std::vector<dialogue> all = [] {
    std::vector<dialogue> list;
    for (const std::string& line : contentlines("dialogues.txt")) {
      std::vector<std::string> w = words(line);
      if (w[0] == "dialogue") {
        if (w.size() != 4) throw std::runtime_error("dialogues.txt: " + line);
        list.push_back({w[1], std::stoi(w[2]), std::stoi(w[3]), {}});
      } else if (list.empty()) {
        throw std::runtime_error("dialogues.txt: a step before the first dialogue: " + line);
      } else {
        list.back().steps.push_back(parsestep(w));
      }
    }
    return list;
  }();
  for (const dialogue& d : all) {
    if (d.name == name) return d;
  }
  throw std::runtime_error("no dialogue \"" + std::string(name) + "\" in dialogues.txt");
}

std::string typedinput(const dialogue& d, const answers& answer) {
  std::string input = std::to_string(d.choice) + "\n";
  for (const step& s : d.steps) {
    if (s.kind == "enter") {
      input += "\n";
      continue;
    }
    if (s.answer.empty()) continue;
    std::optional<std::vector<std::string>> lines = answer(s);
    if (s.kind != "series" && (!lines || lines->size() != 1))
      throw std::runtime_error("one answer is typed at " + s.name + " of " + d.name);
    if (!lines) continue;
    for (const std::string& l : *lines) input += l + "\n";
    if (s.kind == "series") input += s.stop + "\n";
  }
  return input;
}

}  // namespace testsupport
