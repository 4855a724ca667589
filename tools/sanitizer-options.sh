# Sourced by the scripts that run sanitized programs outside ctest (the fuzz
# targets): exports ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS as the asan
# test preset in CMakePresets.json sets them for ctest, their one place.
_quorvel_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
_quorvel_options="$(cmake -DSOURCE_DIR="$_quorvel_root" -P "$_quorvel_root/tools/sanitizer-options.cmake")"
while IFS= read -r _quorvel_line; do
  [ -n "$_quorvel_line" ] && export "${_quorvel_line?}"
done <<<"$_quorvel_options"
unset _quorvel_root _quorvel_options _quorvel_line
