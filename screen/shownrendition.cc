#include "screen/shownrendition.h"

#include <csignal>

namespace quantelo::shownrendition {

namespace {

// The codes in force; 0 where the terminal's own colour is.
volatile std::sig_atomic_t textcode = 0;
volatile std::sig_atomic_t backgroundcode = 0;

std::size_t put(char* out, std::sig_atomic_t code) {
  out[0] = '\x1b';
  out[1] = '[';
  out[2] = static_cast<char>('0' + code / 10);
  out[3] = static_cast<char>('0' + code % 10);
  out[4] = 'm';
  return 5;
}

}  // namespace

void noted(std::int32_t code) {
  if (code == 0) {
    forget();
  } else if (code >= 30 && code <= 37) {
    textcode = code;
  } else if (code >= 40 && code <= 47) {
    backgroundcode = code;
  }
}

std::size_t compose(char (&out)[composedsize]) {
  std::sig_atomic_t background = backgroundcode;
  std::sig_atomic_t text = textcode;
  std::size_t n = 0;
  if (background != 0) n += put(out + n, background);
  if (text != 0) n += put(out + n, text);
  return n;
}

void forget() {
  textcode = 0;
  backgroundcode = 0;
}

}  // namespace quantelo::shownrendition
