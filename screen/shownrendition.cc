#include "screen/shownrendition.h"

#include <csignal>

#include "console/runstate.h"
#include "screen/sgr.h"

namespace quantelo::shownrendition {

namespace {
console::showncolours& shown = console::thisrun.colours;
}  // namespace

void noted(std::int32_t code) {
  if (code == sgr::reset) {
    forget();
  } else if (code >= sgr::textbase && code <= sgr::textbase + sgr::lastcolour) {
    shown.text = code;
  } else if (code >= sgr::backgroundbase && code <= sgr::backgroundbase + sgr::lastcolour) {
    shown.background = code;
  }
}

std::size_t compose(char (&out)[composedsize]) {
  std::sig_atomic_t background = shown.background;
  std::sig_atomic_t text = shown.text;
  std::size_t n = 0;
  if (background != 0) n += sgr::put(out + n, background);
  if (text != 0) n += sgr::put(out + n, text);
  return n;
}

void forget() {
  shown.text = 0;
  shown.background = 0;
}

}  // namespace quantelo::shownrendition
