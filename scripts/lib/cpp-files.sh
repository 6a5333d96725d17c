# shellcheck shell=bash
# Sourced by scripts/test.sh (the format check) and scripts/format.sh (the formatter), so both
# read one list and one formatter. cpp_files prints the tracked C++ sources and headers,
# NUL-separated, relative to the tree's root.
cpp_format=clang-format-14
cpp_files() {
  git -C "$(dirname "${BASH_SOURCE[0]}")/../.." ls-files -z --full-name -- '*.cpp' '*.h'
}
