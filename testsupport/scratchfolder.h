// A folder of a test's own for the files it makes: a new one under TMPDIR
// (or /tmp where TMPDIR is not set) or in a folder given, made with
// mkdtemp, so that tests run at the same time, from one build tree or
// several, never share one. It is removed with everything in it when the
// object goes.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

class scratchfolder {
 public:
  // prefix begins the folder's name, for anyone who finds one left behind.
  // The folder is made in base, or under TMPDIR (/tmp) when base is empty.
  explicit scratchfolder(std::string_view prefix = "quantelo", std::string_view base = {});
  ~scratchfolder();
  scratchfolder(const scratchfolder&) = delete;
  scratchfolder& operator=(const scratchfolder&) = delete;

  const std::string& path() const { return path_; }
  // path()/name.
  std::string at(std::string_view name) const;
  // A file name in the folder holding exactly the bytes; its full name.
  std::string write(std::string_view name, std::string_view bytes) const;

  // The folder in which a scratch folder is made when no base is given.
  static std::string defaultbase();

 private:
  std::string path_;
};

}  // namespace testsupport
