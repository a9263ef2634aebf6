// The input layer: the fuzzer's bytes become a line stream read through an
// input file, either standard input (a 132-character image) or a data file
// opened by name with a line buffer of blanks(30) or another length.
//
// Input format: the first line is a program of operations, the rest is the
// stream. The program may start with "P" and one byte b: the stream then
// comes through a pipe in pieces of 1 + b % 64 bytes, one piece a read, so
// that lines and CR LF span reads; otherwise it is a memory file, read in
// whole blocks. Then may come "D" (a data file with blanks(30)) or "W" and
// one byte b (a data file with blanks(1 + b % 140)); otherwise the file is
// standard input. Then each byte is one operation:
//   L inimage   I inint   R inreal   C inchar   F finditem
//   T intext(n), n given by the decimal digits that follow ("-" allowed)
// any other byte stands for one of these by its value.
//
// Every operation is carried out on the real file and on a small model
// written here from the rules of the input layer; after each one the image,
// pos, endfile and the result must agree, and an error (the program's way of
// ending the run) must be the one that the model expects. The model's reals
// are converted with strtod, independently of the program's scanner.
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/infile.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "console/text.h"
#include "fuzz/harness.h"
#include "testsupport/digits.h"
#include "testsupport/feed.h"

namespace {

constexpr char blank = ' ';

// An error that the model expects instead of a result.
struct modelerror {
  int number;
};

struct model {
  std::string stream;
  std::size_t next = 0;  // first byte of the stream not yet read
  std::string image;
  std::size_t pos = 0;  // index, as in the file
  bool endfile = false;

  explicit model(std::string s, std::size_t length)
      : stream(std::move(s)), image(length, blank), pos(length) {}

  void setendfile() {
    image.assign(image.size(), blank);
    image[0] = console::endfilemark;
    pos = 0;
    endfile = true;
  }

  void inimage() {
    if (endfile) throw modelerror{112};
    if (next >= stream.size()) {
      setendfile();
      return;
    }
    std::size_t lf = stream.find('\n', next);
    std::string line;
    if (lf == std::string::npos) {
      line = stream.substr(next);
      next = stream.size();
    } else {
      line = stream.substr(next, lf - next);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      next = lf + 1;
    }
    if (line.size() > image.size()) throw modelerror{105};
    if (!line.empty() && line[0] == console::endfilekey) {
      setendfile();
      return;
    }
    image = line + std::string(image.size() - line.size(), blank);
    pos = 0;
  }

  bool finditem() {
    for (;;) {
      if (endfile) return false;
      while (pos < image.size() && (image[pos] == ' ' || image[pos] == '\t')) ++pos;
      if (pos < image.size()) return true;
      inimage();
    }
  }

  char inchar() {
    if (pos >= image.size()) inimage();
    return image[pos++];
  }

  std::string intext(int n) {
    if (n < 0 || n > 32000) throw modelerror{91};
    std::string t;
    while (t.size() < static_cast<std::size_t>(n)) {
      if (pos >= image.size()) inimage();
      t += image[pos++];
    }
    return t;
  }

  std::size_t skipblanks(std::size_t i) const {
    while (i < image.size() && image[i] == ' ') ++i;
    return i;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // Integer item at i: value and end, or the error.
  std::int32_t scanint(std::size_t& i) const {
    i = skipblanks(i);
    bool negative = false;
    if (i < image.size() && (image[i] == '+' || image[i] == '-')) {
      negative = image[i] == '-';
      i = skipblanks(i + 1);
    }
    if (i >= image.size() || !digit(image[i])) throw modelerror{88};
    std::string digits;
    while (i < image.size() && digit(image[i])) digits += image[i++];
    std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    if (digits.size() > 10) throw modelerror{89};
    long long v = std::stoll(digits);
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) throw modelerror{89};
    return static_cast<std::int32_t>(v);
  }

  std::int32_t inint() {
    if (!finditem()) throw modelerror{87};
    std::size_t i = pos;
    std::int32_t v = scanint(i);
    pos = i;
    return v;
  }

  double inreal() {
    if (!finditem()) throw modelerror{87};
    std::size_t i = skipblanks(pos);
    bool negative = false;
    if (i < image.size() && (image[i] == '+' || image[i] == '-')) {
      negative = image[i] == '-';
      i = skipblanks(i + 1);
    }
    std::string digits;
    long long exponent = 0;
    while (i < image.size() && digit(image[i])) digits += image[i++];
    if (i < image.size() && image[i] == '.') {
      if (i + 1 >= image.size() || !digit(image[i + 1])) throw modelerror{88};
      ++i;
      while (i < image.size() && digit(image[i])) {
        digits += image[i++];
        --exponent;
      }
    }
    if (i < image.size() && image[i] == '&') {
      ++i;
      exponent += scanint(i);
      if (digits.empty()) digits = "1";
    } else if (digits.empty()) {
      throw modelerror{88};
    }
    pos = i;
    // The significant digits: at most 17, rounded half up on the rest.
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;
    digits = digits.substr(first);
    if (digits.size() > 17) {
      bool up = digits[17] >= '5';
      exponent += static_cast<long long>(digits.size() - 17);
      digits.resize(17);
      if (up) digits = std::to_string(std::stoull(digits) + 1);
    }
    std::string text = digits + "e" + std::to_string(exponent);
    errno = 0;
    double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v)) throw modelerror{89};
    if (v < DBL_MIN) return 0.0;  // without a sign, as 0 with any exponent
    return negative ? -v : v;
  }
};

struct program {
  std::string_view ops;
  std::size_t at = 0;
  bool done() const { return at >= ops.size(); }
  char op() {
    char c = ops[at++];
    switch (c) {
      case 'L':
      case 'I':
      case 'R':
      case 'C':
      case 'F':
      case 'T': return c;
      default: return "LIRCFT"[static_cast<unsigned char>(c) % 6];
    }
  }
  int number() {
    bool negative = at < ops.size() && ops[at] == '-';
    if (negative) ++at;
    long long n = 0;
    int count = 0;
    while (at < ops.size() && ops[at] >= '0' && ops[at] <= '9' && count < 6) {
      n = n * 10 + (ops[at++] - '0');
      ++count;
    }
    return static_cast<int>(negative ? -n : n);
  }
};

std::string shown(const std::string& s) {
  std::string out;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += "0123456789abcdef"[c >> 4];
      out += "0123456789abcdef"[c & 15];
    }
  }
  return out;
}

void agree(const console::infile& f, const model& m, std::size_t length, char op) {
  std::string where = std::string("after ") + op;
  FUZZ_CHECK(f.image().size() == length, where + ", image length changed");
  FUZZ_CHECK(f.pos() >= 1 && f.pos() <= length + 1, where + ", pos " + std::to_string(f.pos()));
  FUZZ_CHECK(f.image() == m.image,
             where + ", image \"" + shown(f.image()) + "\" expected \"" + shown(m.image) + "\"");
  FUZZ_CHECK(f.pos() == m.pos + 1,
             where + ", pos " + std::to_string(f.pos()) + " expected " + std::to_string(m.pos + 1));
  FUZZ_CHECK(f.endfile() == m.endfile, where + ", endfile");
}

// Runs one operation on both; false once the run has ended with an error.
bool step(console::infile& f, model& m, program& p, std::size_t length) {
  char op = p.op();
  int n = op == 'T' ? p.number() : 0;
  std::optional<int> expected;
  std::optional<int> actual;
  std::string realresult, modelresult;
  try {
    switch (op) {
      case 'L': m.inimage(); break;
      case 'I': modelresult = std::to_string(m.inint()); break;
      case 'R': modelresult = testsupport::shown(m.inreal()); break;
      case 'C': modelresult = std::string(1, m.inchar()); break;
      case 'F': modelresult = m.finditem() ? "true" : "false"; break;
      case 'T': modelresult = m.intext(n); break;
    }
  } catch (const modelerror& e) {
    expected = e.number;
  }
  try {
    switch (op) {
      case 'L': f.inimage(); break;
      case 'I': realresult = std::to_string(f.inint()); break;
      case 'R': {
        double v = f.inreal();
        FUZZ_CHECK(std::isfinite(v), "inreal gave " + testsupport::shown(v));
        FUZZ_CHECK(v == 0.0 || std::fabs(v) >= DBL_MIN, "inreal gave " + testsupport::shown(v));
        realresult = testsupport::shown(v);
        break;
      }
      case 'C': realresult = std::string(1, f.inchar()); break;
      case 'F': realresult = f.finditem() ? "true" : "false"; break;
      case 'T': {
        std::string t = f.intext(n);
        FUZZ_CHECK(t.size() == static_cast<std::size_t>(n), "intext length");
        realresult = t;
        break;
      }
    }
  } catch (const console::runerror& e) {
    actual = e.number();
    FUZZ_CHECK(e.filename() == f.filename(), "error without the file's name");
  }
  std::string what = std::string("operation ") + op + (op == 'T' ? std::to_string(n) : "");
  FUZZ_CHECK(expected == actual, what + ": error " + std::to_string(actual.value_or(0)) +
                                     " expected " + std::to_string(expected.value_or(0)));
  if (actual) return false;
  FUZZ_CHECK(realresult == modelresult, what + ": result \"" + shown(realresult) +
                                            "\" expected \"" + shown(modelresult) + "\"");
  agree(f, m, length, op);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t lf = all.find('\n');
  std::string_view ops = all.substr(0, lf == std::string_view::npos ? all.size() : lf);
  std::string stream(lf == std::string_view::npos ? std::string_view{} : all.substr(lf + 1));
  if (ops.size() > 2000) ops = ops.substr(0, 2000);

  std::size_t piece = 0;
  if (ops.size() >= 2 && ops[0] == 'P') {
    piece = 1 + static_cast<unsigned char>(ops[1]) % 64;
    ops.remove_prefix(2);
  }
  std::size_t length = console::standardlinelength;
  bool datafile = false;
  if (!ops.empty() && ops[0] == 'D') {
    datafile = true;
    length = 30;
    ops.remove_prefix(1);
  } else if (ops.size() >= 2 && ops[0] == 'W') {
    datafile = true;
    length = 1 + static_cast<unsigned char>(ops[1]) % 140;
    ops.remove_prefix(2);
  }

  std::optional<testsupport::piecedpipe> pipe;
  int fd;
  if (piece != 0) {
    pipe.emplace(stream, std::vector<std::size_t>(stream.size() / piece + 1, piece));
    fd = pipe->fd();
  } else {
    fd = fuzzsupport::memoryfile(stream);
  }
  model m(stream, length);
  program p{ops};
  if (datafile) {
    // A data file is opened by name, as the program opens it.
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    console::infile f(name);
    FUZZ_CHECK(f.endfile(), "a new data file is at end of file");
    FUZZ_CHECK(f.open(console::blanks(static_cast<int>(length))), "open " + name);
    agree(f, m, length, 'O');
    while (!p.done() && step(f, m, p, length)) {
    }
    FUZZ_CHECK(f.close(), "close of an open file");
    FUZZ_CHECK(f.endfile() && f.image().empty(), "a closed file");
    FUZZ_CHECK(!f.close(), "second close");
  } else {
    // Standard input, as a run starts with it.
    ::dup2(fd, 0);
    console::thisrun.reset();
    agree(console::sysin, m, length, 'A');
    while (!p.done() && step(console::sysin, m, p, length)) {
    }
  }
  if (!pipe) ::close(fd);
  return 0;
}
