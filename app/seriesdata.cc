#include "app/seriesdata.h"

namespace quantelo::seriesdata {

namespace {

// "1 amount", "3 amounts".
std::string counted(std::int32_t n, std::string_view noun) {
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

}  // namespace

bool datafromfiles(std::string_view answer) {
  std::size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  std::string word;
  for (char c : answer.substr(first, answer.find_last_not_of(' ') + 1 - first))
    word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return word != "no" && word != "n";
}

std::string unusablefile(const std::string& filename, bool opened, std::string_view items) {
  return "The file " + filename +
         (opened ? " holds no " + std::string(items) + "." : std::string(" cannot be opened."));
}

std::string lengthsgiven(std::int32_t n1, std::string_view noun1, std::int32_t n2,
                         std::string_view noun2) {
  return counted(n1, noun1) + " and " + counted(n2, noun2) + " were given.";
}

}  // namespace quantelo::seriesdata
