// The topics that --all-topics works out, each a unit of its own: its
// formulas in formula/, its submenu in app/, and one row of the table in
// app/topics.def, which maps its number at the main menu to its submenu.
#pragma once

#include <cstdint>

namespace quantelo {
class screen;
class formula;
}  // namespace quantelo

namespace quantelo::topic {

// What a submenu works with: the run's screen and formula objects.
struct context {
  screen& scr;
  formula& frm;
};

// Runs a topic's submenu, entered from the main menu, until its choice 0.
using submenu = void (*)(const context&);

// The submenu of the topic with this number, or nullptr when the table has
// no such topic.
submenu find(std::int32_t number);

// One declaration per row of the table.
#define QUANTELO_TOPIC(number, name) void name(const context&);
#include "app/topics.def"
#undef QUANTELO_TOPIC

}  // namespace quantelo::topic
