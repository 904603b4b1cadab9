#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a library built above its
# own. The order of the libraries is the one src/CMakeLists.txt builds them in,
# bottom first.
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
order=$(sed -n '/^foreach(sub /,/)$/p' "$root/src/CMakeLists.txt" |
        sed -e 's/^foreach(sub //' -e 's/)$//' | tr -s ' \n' '\n' | grep -v '^$')
if [ -z "$order" ]; then
  echo "no library order found in $root/src/CMakeLists.txt"
  exit 2
fi
declare -A rank
i=0
for lib in $order; do
  rank[$lib]=$i
  i=$((i + 1))
done
status=0
checked=0
for lib in $order; do
  [ -d "$root/src/$lib" ] || continue
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    while IFS=: read -r line target; do
      [ -n "${rank[$target]+set}" ] || continue
      if [ "${rank[$target]}" -gt "${rank[$lib]}" ]; then
        echo "${file#"$root"/}:$line: $lib includes $target, which is built above it"
        status=1
      fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z_]+/' "$file" |
             sed -E 's@^([0-9]+):[^"]*"([A-Za-z_]+)/.*@\1:\2@')
  done < <(find "$root/src/$lib" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
[ $status -eq 0 ] && echo "checked $checked files: no upward include"
exit $status
