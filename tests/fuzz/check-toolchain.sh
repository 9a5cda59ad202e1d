#!/usr/bin/env bash
# Says what is missing for the fuzz build, instead of a failed configure: clang and its libFuzzer
# runtime (Debian: clang, libclang-rt-dev; both in tools/debian-packages.txt).
cxx=${1:-clang++}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "make fuzz: $cxx not found; install Debian's clang (apt-get install clang libclang-rt-dev)" >&2
  exit 1
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! "$cxx" -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" 2>"$probe/err"; then
  echo "make fuzz: $cxx can't link libFuzzer: it needs clang with Debian's libclang-rt-dev (FUZZ_CXX=clang++)" >&2
  sed 's/^/  /' "$probe/err" | head -5 >&2
  exit 1
fi
