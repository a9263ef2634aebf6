// In a coverage build (QUANTELO_COVERAGE, cmake/coverage.cmake) every
// program is linked with --wrap=_exit and --wrap=_Exit, so that its calls
// of them come here. gcc's coverage runtime writes its counts only at a
// normal exit; these ends skip it, so the counts are written first and the
// lines run before such an end are counted too.
extern "C" {

void __gcov_dump(void);
[[noreturn]] void __real__exit(int status);
[[noreturn]] void __real__Exit(int status);

[[noreturn]] void __wrap__exit(int status) {
  __gcov_dump();
  __real__exit(status);
}

[[noreturn]] void __wrap__Exit(int status) {
  __gcov_dump();
  __real__Exit(status);
}
}
