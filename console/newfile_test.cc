// The one file the program writes: whole under its name, or nothing at all
// and a notice that names the file and the reason; never over a file that
// exists; no temporary file left behind either way. (The refusals of the
// system, ENOSPC, EIO and failed opens, links and renames, are injected by
// tests/faults.)
#include "console/newfile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratchfolder.h"

namespace console {
namespace {

std::vector<std::string> names(const std::string& folder) {
  std::vector<std::string> found;
  DIR* d = ::opendir(folder.c_str());
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") found.push_back(n);
  }
  ::closedir(d);
  return found;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(newfile, writtenwholeunderitsname) {
  testsupport::scratchfolder folder;
  std::string name = folder.at("schedule.csv");
  std::string expected;
  {
    newfile f(name);
    // More than the buffer holds, in pieces.
    for (int k = 0; k < 20000; ++k) {
      std::string line = std::to_string(k) + ",1.00,2.00,3.00,4.00\r\n";
      expected += line;
      f.write(line);
    }
    EXPECT_EQ(f.finish(), "");
  }
  EXPECT_EQ(contents(name), expected);
  EXPECT_EQ(names(folder.path()), std::vector<std::string>{"schedule.csv"});
}

TEST(newfile, refusedwithanoticeandnothingleft) {
  testsupport::scratchfolder folder;
  std::string existing = folder.write("kept.csv", "the user's own\n");
  std::string sub = folder.at("sub");
  ASSERT_EQ(::mkdir(sub.c_str(), 0777), 0);
  struct refusal {
    std::string name;
    std::string notice;
  };
  const refusal cases[] = {
      {existing, existing + " exists; nothing written."},
      {sub, sub + " not written: a folder of that name."},
      {folder.at("none/x.csv"), folder.at("none/x.csv") + " not written: no such folder."},
      {existing + "/x.csv", existing + "/x.csv not written: a part of the path is not a folder."},
  };
  for (const refusal& r : cases) {
    newfile f(r.name);
    f.write("1,2\r\n");
    EXPECT_EQ(f.finish(), r.notice);
  }
  EXPECT_EQ(contents(existing), "the user's own\n");
  std::vector<std::string> left = names(folder.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kept.csv", "sub"}));
  EXPECT_TRUE(names(sub).empty());
}

TEST(newfile, unfinishedfileisremoved) {
  testsupport::scratchfolder folder;
  {
    newfile f(folder.at("half.csv"));
    f.write("1,2\r\n");
    // An error ends the calculation before finish.
  }
  EXPECT_TRUE(names(folder.path()).empty());
}

}  // namespace
}  // namespace console
