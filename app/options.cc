#include "app/options.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "console/os.h"

namespace quantelo {

namespace {

constexpr std::string_view usage =
    "Usage: quantelo [--all-topics] [OPTION]\n"
    "An interactive, menu-driven calculator for the arithmetic of business\n"
    "finance: exact and ordinary simple interest, the present value of a debt,\n"
    "and the sum due after partial payments by the merchant's rule and by the\n"
    "United States rule. It draws its screens with ANSI control sequences and\n"
    "asks its questions one at a time; every answer is read as one line of\n"
    "standard input, so a session can also come from a file or a pipe.\n"
    "Answer 0 at the main menu to leave.\n"
    "\n"
    "      --all-topics\n"
    "                 work out the topics of the main menu that are ready\n"
    "                 beyond these two (the manual names them) instead of\n"
    "                 showing their notice; the other options may follow it\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and the licence and exit\n"
    "      --         end of the options: the calculator starts; the program\n"
    "                 takes no other arguments\n"
    "\n"
    "Exit status: 0 after the answer 0 at the main menu, 1 when an error ended\n"
    "the run, 2 for a wrong option, and 128 plus the signal when a signal ended\n"
    "it: 129 for SIGHUP, 130 for SIGINT (Ctrl-C), 131 for SIGQUIT (Ctrl-\\),\n"
    "143 for SIGTERM.\n"
    "\n"
    "'man quantelo' says more: the menus, how answers are read, the data files.\n";

constexpr std::string_view version =
    "quantelo 1.0\n"
    "Copyright (c) 2026 the QUANTELO developers\n"
    "License: MIT License <https://opensource.org/license/mit>.\n"
    "This program is provided as is, without warranty of any kind.\n";

// The exit status when the command line is wrong.
constexpr int wrongusage = 2;

// The option itself or an abbreviation of it; the options differ in their
// first letter, so no abbreviation is ambiguous.
bool names(std::string_view argument, std::string_view option) {
  return argument.size() > 2 && option.starts_with(argument);
}

void refuse(const std::string& message) {
  std::string text = "quantelo: " + message + "\nTry 'quantelo --help' for more information.\n";
  console::os::writeall(2, text.data(), text.size());
}

int writeorfail(std::string_view text) {
  if (console::os::writeall(1, text.data(), text.size())) return 0;
  std::string message = std::string("quantelo: write error: ") + std::strerror(errno) + "\n";
  console::os::writeall(2, message.data(), message.size());
  return 1;
}

// An argument that is no option: the program takes none.
int refuseoperand(std::string_view operand) {
  refuse("extra operand '" + std::string(operand) + "': the program takes no arguments");
  return wrongusage;
}

}  // namespace

int answeroption(std::string_view argument) {
  if (names(argument, "--help")) return writeorfail(usage);
  if (names(argument, "--version")) return writeorfail(version);
  refuse("unrecognized option '" + std::string(argument) + "'");
  return wrongusage;
}

std::optional<int> answerarguments(int argc, const char* const* argv, runsettings& chosen) {
  int at = 1;
  while (argc > at && names(argv[at], "--all-topics")) {
    chosen.alltopics = true;
    ++at;
  }
  if (argc <= at) return std::nullopt;
  std::string_view first = argv[at];
  if (!first.starts_with('-')) return refuseoperand(first);
  if (first != "--") return answeroption(first);
  if (argc == at + 1) return std::nullopt;
  return refuseoperand(argv[at + 1]);
}

}  // namespace quantelo
