#include "testsupport/scratchfolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

std::string scratchfolder::defaultbase() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

scratchfolder::scratchfolder(std::string_view prefix, std::string_view base) {
  std::string pattern =
      (base.empty() ? defaultbase() : std::string(base)) + "/" + std::string(prefix) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

scratchfolder::~scratchfolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string scratchfolder::at(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string scratchfolder::write(std::string_view name, std::string_view bytes) const {
  std::string file = at(name);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}

}  // namespace testsupport
