#!/usr/bin/env bash
# Installs on Debian 12 (only what is missing) what building and running the
# program need; with --tests also what the tests need (their tools, readers
# and corpora, the de_DE.UTF-8 locale the number tests use and the HTML
# checker). Idempotent: a second run installs nothing.
set -euo pipefail

tests=0
for argument in "$@"; do
  case "$argument" in
    --tests) tests=1 ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done

# Building and running the program.
packages=(build-essential cmake pkg-config libwxgtk3.2-dev libxml2-dev uuid-dev ccache)
if [ "$tests" = 1 ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev xvfb xauth clang
             libclang-rt-14-dev locales libxml2-utils)
  packages+=(zlib1g-dev libbz2-dev libsqlite3-dev)  # C sources the reverse-engineering tests read
  packages+=(openbox xdotool)  # the start test runs the program under a window manager and closes its main window
  packages+=(imagemagick)  # the start test compares pictures of the main window before and after a step
  packages+=(libx11-dev)  # the stale-pixel tests read what a window shows from the display
  packages+=(chromium)  # headless browser that renders the generated HTML report in its tests
  packages+=(g++)  # the code generation tests run the compiler on generated C++ files
  packages+=(gcc)  # the code generation tests run the C compiler on generated C and Pro*C files
  packages+=(universal-ctags)  # reverse-engineering tests count C and C# types against it
  packages+=(gtk-sharp3-examples)  # C# corpus of the reverse-engineering tests
  packages+=(unrtf)  # the RTF report tests read the generated documents back with an independent RTF reader
  packages+=(libreoffice-writer-nogui poppler-utils)  # the RTF report test converts documents to PDF with an office suite and reads the PDF's text and pictures; the print test reads the text of the PDF it printed
  packages+=(openjdk-17-source)  # parser tests parse the JDK library sources
  packages+=(default-jdk-headless mono-mcs)  # the Java and C# generator tests compile the generated files with javac and mcs
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

if [ "$tests" = 0 ]; then
  exit 0
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

# The HTML report tests check every generated page with the Nu HTML checker,
# which runs on the installed Java; npm installs it into the user's cache.
vnu_prefix="${XDG_CACHE_HOME:-$HOME/.cache}/korvanta-tools"
if [ ! -f "$vnu_prefix/node_modules/vnu-jar/build/dist/vnu.jar" ]; then
  command -v npm >/dev/null || { "${sudo_cmd[@]}" apt-get update -qq; DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq npm; }
  mkdir -p "$vnu_prefix"
  npm install --no-audit --no-fund --prefix "$vnu_prefix" vnu-jar >/dev/null
fi
