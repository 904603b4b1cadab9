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
cd "$root/src" || exit 2
# Every include of a library header, as "file:line:library", judged against
# the rank of the file's own library.
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z_]+/' . |
  sed -E 's@^\./([^/]+)/([^:]*):([0-9]+):[^"]*"([A-Za-z_]+)/.*@\1 \1/\2:\3 \4@' |
  awk -v order="$order" '
    BEGIN { n = split(order, libs, "\n"); for (i = 1; i <= n; ++i) rank[libs[i]] = i }
    ($1 in rank) && ($3 in rank) && rank[$3] > rank[$1] {
      print "src/" $2 ": " $1 " includes " $3 ", which is built above it"; bad = 1
    }
    { ++checked }
    END {
      if (!bad) print "checked " checked " includes: no upward include"
      exit bad
    }'
