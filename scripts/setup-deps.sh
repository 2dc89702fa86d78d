#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; only what is missing.
# This is the one list of the project's dependencies.
set -euo pipefail

PACKAGES=(
  # tool chain and test frameworks
  build-essential cmake ninja-build ccache pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer run-times
  clang libclang-rt-dev
  # locale sources: tests build a comma-decimal locale with localedef
  locales
  # libraries of the program
  libsqlite3-dev sqlite3 zlib1g-dev libpcre2-dev libtinyxml2-dev
  # SNMP variable bindings of the device layer (Net-SNMP, pkg-config module netsnmp)
  libsnmp-dev
  # salted slow hash of the control application's access password (libxcrypt: yescrypt)
  libcrypt-dev
  # FFT (the header-only double-precision template kissfft.hh) and Boost.Math
  libkissfft-dev libboost-dev
  libgtk2.0-dev libfreetype-dev libcairo2-dev
  # generator of the icon font and built-in images (tools/icon_generator, run by hand)
  python3-fonttools python3-pyclipper python3-cairo
  # display for GUI tests
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core
  # second clipboard client for the clipboard tests
  xclip
  # socket and serial-line peers used by tests; ss lists listening sockets for the tests
  # of the PWF file server
  socat iproute2
  # system-call trace showing that the connection scans stay on the loopback network
  strace
  # header of the USB library (loaded at run time, never linked; also read by the fake
  # library of the tests)
  libusb-1.0-0-dev
  # SNMP requests captured from snmpget by the USB bridge tests; the SNMP walk is compared
  # with snmpwalk's
  snmp
  # SNMP agent the SNMP manager tests run in the foreground on a loopback port
  snmpd
  # XML checker of the viewer's curve-list texts (xmllint --noout); element names of XML files
  # for the editor's XML lexer tests
  libxml2-utils
  # Tcl shell splitting scripts into commands for the editor's Tcl and UPF lexer tests
  tcl
  # numeric reference for tests and benchmarks (/usr/bin/python3 with NumPy and SciPy)
  python3-numpy python3-scipy
  # peer converter of the VCD table export (vcd2fst, fst2vcd)
  gtkwave
  # peer writing text-table fixtures (tests/data/text_tables/make_text_tables.py); peer
  # reader of the table writers' CSV and HTML files (pandas.read_html needs lxml)
  python3-pandas python3-lxml
  # independent SCPI client of the SCPI driver tests (PyVISA with its pure-Python back end)
  python3-pyvisa python3-pyvisa-py
  # simulator writing the SPICE3 raw fixtures (tests/data/nutmeg/make_nutmeg_fixtures.py) and
  # the files of the raw-reader benchmark, which it also times loading them
  ngspice
  # EPICS Base's libCom: the calculator and macro library the EPICS generator's tests read
  # its database files with (loaded by /usr/bin/python3 through ctypes)
  libcom3.17.6
  # fuzzing with libFuzzer, ASan and UBSan (scripts/fuzz.sh); zone data for date tests
  clang libclang-rt-dev tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
