// What the command line chose for the run.
#pragma once

namespace quantelo {

struct runsettings {
  // --all-topics: the topics worked out beyond simple interest and partial
  // payments answer at the main menu instead of the "Not implented" notice.
  bool alltopics = false;
};

}  // namespace quantelo
