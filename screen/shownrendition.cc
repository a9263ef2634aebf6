#include "screen/shownrendition.h"

#include <csignal>

#include "screen/sgr.h"

namespace quantelo::shownrendition {

namespace {

// The codes in force; 0 where the terminal's own colour is.
volatile std::sig_atomic_t textcode = 0;
volatile std::sig_atomic_t backgroundcode = 0;

}  // namespace

void noted(std::int32_t code) {
  if (code == sgr::reset) {
    forget();
  } else if (code >= sgr::textbase && code <= sgr::textbase + sgr::lastcolour) {
    textcode = code;
  } else if (code >= sgr::backgroundbase && code <= sgr::backgroundbase + sgr::lastcolour) {
    backgroundcode = code;
  }
}

std::size_t compose(char (&out)[composedsize]) {
  std::sig_atomic_t background = backgroundcode;
  std::sig_atomic_t text = textcode;
  std::size_t n = 0;
  if (background != 0) n += sgr::put(out + n, background);
  if (text != 0) n += sgr::put(out + n, text);
  return n;
}

void forget() {
  textcode = 0;
  backgroundcode = 0;
}

}  // namespace quantelo::shownrendition
