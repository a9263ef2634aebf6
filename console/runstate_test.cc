// The reset of the run's state: every piece of it back as a run starts,
// whatever the run before it left.
#include "console/runstate.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "console/editoverflow.h"
#include "console/infile.h"
#include "console/openfiles.h"
#include "console/runerror.h"
#include "console/text.h"
#include "testsupport/feed.h"

namespace console {
namespace {

TEST(RunState, ResetPutsEveryPieceBackAsARunStarts) {
  // A run that changed everything and was cut short.
  testsupport::feedstdin("first\nsecond\n");
  sysin.inimage();
  sysout.outtext("pending");
  sysout.linesperpage(5);
  editoverflow::count();
  infile data("/dev/null");
  ASSERT_TRUE(data.open(blanks(30)));
  int datafd = thisrun.openfiles.front().fd;
  setlocation("partial payments, typing the amounts");
  thisrun.colours.text = 31;
  thisrun.colours.background = 47;

  thisrun.reset();

  EXPECT_FALSE(sysout.pending());
  EXPECT_EQ(sysout.line(), 1);
  EXPECT_EQ(sysout.linesperpage(0), 60) << "the page length as created";
  EXPECT_EQ(sysin.image(), std::string(standardlinelength, ' '));
  EXPECT_EQ(sysin.pos(), static_cast<std::size_t>(standardlinelength) + 1)
      << "the next read starts a new line";
  EXPECT_FALSE(sysin.endfile());
  EXPECT_EQ(editoverflow::value(), 0u);
  EXPECT_FALSE(openfiles::any());
  EXPECT_EQ(::fcntl(datafd, F_GETFD), -1) << "the data file left open is closed";
  EXPECT_EQ(location(), "start of the program");
  EXPECT_EQ(thisrun.colours.text, 0);
  EXPECT_EQ(thisrun.colours.background, 0);
}

}  // namespace
}  // namespace console
