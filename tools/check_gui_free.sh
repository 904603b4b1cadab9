#!/usr/bin/env bash
# Fails when any of the given binaries links the GUI toolkit's libraries.
status=0
for binary in "$@"; do
  if ldd "$binary" | grep -E 'libwx_gtk|libgtk-3' >/dev/null; then
    echo "$binary links the GUI toolkit:"
    ldd "$binary" | grep -E 'libwx_gtk|libgtk-3'
    status=1
  fi
done
[ $status -eq 0 ] && echo "checked $# binaries: no GUI toolkit"
exit $status
