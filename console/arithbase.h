// What the backends of the extended arithmetic share: the three faults that
// end a run, reported as bits of a set for the operations since the flags
// were last cleared, and the barrier that keeps the compiler from moving a
// computation across the clearing or reading of hardware flags.
#pragma once

namespace console {

namespace fault {
inline constexpr unsigned invalid = 1;
inline constexpr unsigned divisionbyzero = 2;
inline constexpr unsigned overflow = 4;
}  // namespace fault

template <class T>
inline void fpbarrier(T& value) {
  asm volatile("" : "+m"(value));
}

}  // namespace console
