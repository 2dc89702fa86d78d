#!/usr/bin/python3
"""Independent reader of the EPICS database files the generator writes.

Checks the header, the record syntax and field order, names (unique, at most 60
characters, no blank, quote, "." or "$"), FLNK and INPA targets, evaluates every CALC
string with EPICS Base's own calculator (libCom's postfix and calcPerform, loaded with
ctypes) against the bit, field or value the decode lists intend, and expands every
template with every substitution line through libCom's macro library.

    epics_db_check.py [--single FILE] [--folder DIR] [--no-decode]

Prints "OK ..." and exits 0, or prints the faults and exits 1.
"""
import ctypes
import os
import re
import sys

LIBCOM = "libCom.so.3.17.6"
HEADER_LINE_2 = "# EPICS data base file for a Tesmar TMC crate with LV / HV modules "
HEADER_FIXED = {
    1: "# ",
    2: HEADER_LINE_2,
    3: "# ",
    4: "#       This file was generated be Plenta LV|HV to be used with NSCL EPICS snmp device driver. ",
    6: "# ",
    7: "",
    8: "# If a single *.db file is generated, the generated file can simply replace the existing file .../snmp/db/snmp.db",
    9: "# in the NSCL EPICS snmp device driver build directory.",
    10: "",
    11: '# If multiple *.db files and a *sub file is used, the *.sub file must be loaded using the "dbLoadTemplate" function from the IOC.',
    12: "# The environment variable SNMP_DB_DIR must be defined when starting the IOC.",
    13: "# Please add the following line (or equivalent) to the st.cmd file :",
    15: "",
    29: "",
}
TEMPLATES = ["crate.db", "module_hv.db", "module_lv.db", "channel_hv.db", "channel_lv.db"]
PATTERNS = {
    "crate.db": "TMC_CONTROLLER_IP,SNMP_COMMUNITY,TMC_CRATE_NAME",
    "module_hv.db": "TMC_CONTROLLER_IP,SNMP_COMMUNITY,SLOT,MODULE_NAME",
    "module_lv.db": "TMC_CONTROLLER_IP,SNMP_COMMUNITY,SLOT,MODULE_NAME",
    "channel_hv.db": "TMC_CONTROLLER_IP,SNMP_COMMUNITY,CHANNEL_INDEX,SNMP_CHANNEL_INDEX,CHANNEL_NAME",
    "channel_lv.db": "TMC_CONTROLLER_IP,SNMP_COMMUNITY,CHANNEL_INDEX,SNMP_CHANNEL_INDEX,CHANNEL_NAME",
}

# Decode lists as the generator's description gives them: (kind, entries); one-bit names
# may carry "!" (inverted) and then "2" (two-bit field at that bit).
E = ""
DECODE = {
    ("crate", "SysStatus"): ("bits", ["on", "inhibit", "localControl", "inputError",
                                      "channelError", "fanError", E, E, "incompat", "reset",
                                      "derating", "supplyError", "derating2", "supplyError2"]),
    ("HV module", "Status"): ("bits", ["adjust", E, "liveInsertion", E, "service",
                                       "VlimExceeded", "inputError", E, "!sumError", "!ramp",
                                       "!safetyLoop", "event", "!moduleError", "!supplyError",
                                       "!maxTemp", "kill"]),
    ("HV module", "EventStatus"): ("bits", ["powerFailure", E, "liveInsertion", E, "service",
                                            "VlimExceeded", "inputError", E, E, E, "safetyLoop",
                                            E, E, "supplyError", "maxTemp"]),
    ("HV channel", "Status"): ("bits", ["on", "inhibit", E, E, "VlimExceeded", "trip", E, E, E,
                                        E, "constCurrent", "rampUp", "rampDown", "kill",
                                        "emergency", "adjust", "constVoltage",
                                        "lowCurrentRange", "VboundExceeded", "IlimExceeded"]),
    ("LV channel", "Status"): ("bits", ["on", "inhibit", "belowMinSenseV", "maxSenseVExceeded",
                                        "maxTermVExceeded", "maxIExceeded", "maxTempExceeded",
                                        "maxPloadExceeded", E, "timeout", "constCurrent",
                                        "rampUp", "rampDown"]),
    ("HV channel", "Switch"): ("values", [(0, "off"), (1, "on"), (2, "clearEmergency"),
                                          (3, "emergency"), (10, "clearEvents")]),
    ("LV channel", "Switch"): ("values", [(0, "off"), (1, "on")]),
    ("HV channel", "SupervisionBehavior"): ("fields", [E, E, E, "trip", E, E, "inhibit"]),
    ("LV channel", "SupervisionBehavior"): ("fields", ["minSenseV", "maxSenseV", "maxTermV",
                                                       "maxI", "maxTemp", "maxP", E,
                                                       "timeout"]),
    ("LV channel", "UserConfig"): ("bits", ["switchOff", "2regulationMode", E,
                                            "internalSense", "inhibit"]),
}
SNMP_TYPES = {"longin": "r", "stringin": "r", "ai": "r", "longout": "w", "ao": "w"}
SNMP_ORDER = ["DTYP", "SCAN", "INP", "OUT", "EGU", "LOPR", "HOPR", "DRVL", "DRVH", "FLNK"]
CALC_ORDER = ["SCAN", "DOPT", "CALC", "INPA", "FLNK"]
SCANS = {"1 second", "2 second", ".2 second", "Passive"}
LINK = re.compile(r"^@(\S+) (\S+) (%\(W\))?(\S+?)\.(\S+?)"
                  r"( INTEGER: 100| INTEGER: 100 i| STRING: 100| BITS: 100 irh| Float: 100 Fn| \( 100 i)$")
RECORD = re.compile(r'^record\((\w+), "([^"]*)"\)$')
FIELD = re.compile(r'^    field\((\w+),( {1,2})"([^"]*)"\)$')
CONTEXT = re.compile(r"^# PV definitions for (crate|HV module|LV module|HV channel|LV channel) ")

faults = []


def fault(text):
    faults.append(text)


# ---- libCom ------------------------------------------------------------------------------

lib = ctypes.CDLL(LIBCOM)
libc = ctypes.CDLL(None)
lib.postfix.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_short)]
lib.postfix.restype = ctypes.c_long
lib.calcPerform.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.POINTER(ctypes.c_double),
                            ctypes.c_char_p]
lib.calcPerform.restype = ctypes.c_long
lib.macCreateHandle.argtypes = [ctypes.POINTER(ctypes.c_void_p), ctypes.c_void_p]
lib.macParseDefns.argtypes = [ctypes.c_void_p, ctypes.c_char_p,
                              ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p))]
lib.macParseDefns.restype = ctypes.c_long
lib.macInstallMacros.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p)]
lib.macExpandString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_long]
lib.macExpandString.restype = ctypes.c_long
lib.macSuppressWarning.argtypes = [ctypes.c_void_p, ctypes.c_int]
lib.macDeleteHandle.argtypes = [ctypes.c_void_p]
libc.free.argtypes = [ctypes.c_void_p]


class Macros:
    """One libCom macro handle filled from "NAME=value,..." definitions."""

    def __init__(self, definitions):
        self.handle = ctypes.c_void_p()
        if lib.macCreateHandle(ctypes.byref(self.handle), None) != 0:
            raise RuntimeError("macCreateHandle failed")
        lib.macSuppressWarning(self.handle, 1)
        pairs = ctypes.POINTER(ctypes.c_char_p)()
        if lib.macParseDefns(self.handle, definitions.encode(), ctypes.byref(pairs)) < 0:
            raise RuntimeError("macParseDefns failed: " + definitions)
        lib.macInstallMacros(self.handle, pairs)
        libc.free(ctypes.cast(pairs, ctypes.c_void_p))
        self.buffer = ctypes.create_string_buffer(4096)

    def expand(self, text):
        n = lib.macExpandString(self.handle, text.encode(), self.buffer, len(self.buffer))
        result = self.buffer.value.decode()
        if n < 0:
            fault("undefined macro in %r (expanded %r)" % (text, result))
        return result

    def close(self):
        lib.macDeleteHandle(self.handle)


calc_cache = {}


def calc_values(calc, values):
    post = ctypes.create_string_buffer(4096)
    error = ctypes.c_short()
    if lib.postfix(calc.encode(), post, ctypes.byref(error)) != 0:
        fault("CALC %r does not compile (error %d)" % (calc, error.value))
        return None
    args = (ctypes.c_double * 21)()
    result = ctypes.c_double()
    out = []
    for v in values:
        args[0] = float(v)
        if lib.calcPerform(args, ctypes.byref(result), post) != 0:
            fault("CALC %r fails for A=%d" % (calc, v))
            return None
        out.append(result.value)
    return out


def source_values(top_bit):
    """Every value of the bits up to top_bit + 1 (at most 16 bits); beyond, every value of
    a window of bits around the top with several backgrounds."""
    width = top_bit + 2
    if width <= 16:
        return list(range(1 << width))
    low = top_bit - 4
    window = [w << low for w in range(1 << 6)]
    backgrounds = [0, (1 << low) - 1, 0x5555 & ((1 << low) - 1), 0xAAAA & ((1 << low) - 1),
                   ((1 << 24) - 1) & ~(((1 << 6) - 1) << low)]
    return sorted({w | b for w in window for b in backgrounds} | set(range(1 << 16)))


def check_calc(record_name, calc, intended):
    key = (calc, intended)
    if key in calc_cache:
        return
    kind, position, extra = intended
    if kind == "bit":
        top = position
        expect = (lambda v: float(1 - ((v >> position) & 1))) if extra else \
                 (lambda v: float((v >> position) & 1))
    elif kind == "field":
        top = position + 1
        expect = lambda v: float((v >> position) & 3)
    else:
        top = max(position.bit_length(), 1)
        expect = lambda v: 1.0 if v == position else 0.0
    values = source_values(top)
    got = calc_values(calc, values)
    calc_cache[key] = True
    if got is None:
        return
    for v, g in zip(values, got):
        if g != expect(v):
            fault("%s: CALC %r gives %g for A=%d, the %s %s wants %g"
                  % (record_name, calc, g, v, kind, position, expect(v)))
            return


# ---- files -------------------------------------------------------------------------------


def check_header(path, lines):
    if len(lines) < 29:
        fault("%s: header shorter than 29 lines" % path)
        return None
    for number, text in HEADER_FIXED.items():
        if lines[number - 1] != text:
            fault("%s: header line %d is %r" % (path, number, lines[number - 1]))
    if not lines[4].startswith("#       NSCL EPICS snmp device driver is available from "):
        fault("%s: header line 5 is %r" % (path, lines[4]))
    m = re.match(r'^#       epicsEnvSet\("SNMP_DB_DIR", "(.*)"\)$', lines[13])
    if m is None:
        fault("%s: header line 14 is %r" % (path, lines[13]))
    for number in range(16, 29):
        if lines[number - 1] and not lines[number - 1].startswith("#"):
            fault("%s: header line %d is %r" % (path, number, lines[number - 1]))
    return m.group(1) if m else None


class Record:
    def __init__(self, rtype, name, context, line):
        self.type = rtype
        self.name = name
        self.context = context
        self.line = line
        self.fields = []  # (name, value)

    def get(self, key):
        for k, v in self.fields:
            if k == key:
                return v
        return None


def parse_db(path, text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    else:
        fault("%s: does not end with a line feed" % path)
    directory = check_header(path, lines)
    records = []
    context = None
    i = 29
    while i < len(lines):
        line = lines[i]
        if line == "" or line.startswith("#"):
            m = CONTEXT.match(line)
            if m:
                context = m.group(1)
            i += 1
            continue
        m = RECORD.match(line)
        if m is None:
            fault("%s:%d: not a record line: %r" % (path, i + 1, line))
            return directory, records
        record = Record(m.group(1), m.group(2), context, i + 1)
        if i + 1 >= len(lines) or lines[i + 1] != "{":
            fault("%s:%d: no opening brace" % (path, i + 2))
            return directory, records
        i += 2
        while i < len(lines) and lines[i] != "}":
            f = FIELD.match(lines[i])
            if f is None:
                fault("%s:%d: not a field line: %r" % (path, i + 1, lines[i]))
                return directory, records
            blanks = 2 if f.group(1) in ("INP", "OUT", "EGU") else 1
            if len(f.group(2)) != blanks:
                fault("%s:%d: %d blanks after the comma of %s" % (path, i + 1, len(f.group(2)),
                                                                f.group(1)))
            record.fields.append((f.group(1), f.group(3)))
            i += 1
        if i >= len(lines):
            fault("%s: record %s not closed" % (path, record.name))
            return directory, records
        i += 1
        records.append(record)
    return directory, records


def check_record_form(path, record):
    keys = [k for k, _ in record.fields]
    if record.type == "calcout":
        if keys not in (CALC_ORDER[:4], CALC_ORDER):
            fault("%s: %s has the fields %s" % (path, record.name, keys))
        if record.get("SCAN") != "Passive" or record.get("DOPT") != "Use CALC":
            fault("%s: %s SCAN/DOPT %r %r" % (path, record.name, record.get("SCAN"),
                                              record.get("DOPT")))
        return
    kind = SNMP_TYPES.get(record.type)
    if kind is None:
        fault("%s: %s has the type %s" % (path, record.name, record.type))
        return
    order = [SNMP_ORDER.index(k) if k in SNMP_ORDER else -1 for k in keys]
    if -1 in order or order != sorted(order) or len(set(keys)) != len(keys):
        fault("%s: %s has the fields %s" % (path, record.name, keys))
    if record.get("DTYP") != "Snmp":
        fault("%s: %s DTYP %r" % (path, record.name, record.get("DTYP")))
    link_key = "INP" if kind == "r" else "OUT"
    if kind == "r" and (record.get("SCAN") not in SCANS or record.get("OUT") is not None):
        fault("%s: read record %s without SCAN or with OUT" % (path, record.name))
    if kind == "w" and (record.get("SCAN") is not None or record.get("INP") is not None):
        fault("%s: set record %s with SCAN or INP" % (path, record.name))
    link = record.get(link_key)
    if link is None or LINK.match(link) is None:
        fault("%s: %s has the link %r" % (path, record.name, link))
    elif "%(W)" not in link and "SNMPv2-MIB::sysDescr" not in link:
        fault("%s: %s link without %%(W): %r" % (path, record.name, link))


def check_names_and_links(path, records):
    names = [r.name for r in records]
    known = set(names)
    if len(known) != len(names):
        dupes = sorted({n for n in names if names.count(n) > 1})
        fault("%s: duplicated names %s" % (path, dupes[:5]))
    for r in records:
        n = r.name
        if len(n) > 60 or any(c in n for c in ' ".$') or n == "":
            fault("%s: bad record name %r (%d characters)" % (path, n, len(n)))
        for key in ("FLNK", "INPA"):
            target = r.get(key)
            if target is not None and target not in known:
                fault("%s: %s %s names %r, which is no record" % (path, r.name, key, target))


def check_decoding(path, records, decode):
    """Every CALC against its intended bit, field or value, and the chains complete and in
    order, linked from their source record."""
    by_name = {r.name: r for r in records}
    calcouts = 0
    for source in records:
        if source.type not in ("longin",):
            continue
        context = source.context
        item = source.name.rsplit(":", 1)[-1]
        plan = DECODE.get((context, item))
        if plan is None:
            continue
        kind, entries = plan
        expected = []  # (name, intended)
        if kind == "values":
            for value, name in entries:
                expected.append((name, ("value", value, False)))
        else:
            for position, name in enumerate(entries):
                if not name:
                    continue
                if kind == "fields":
                    expected.append((name, ("field", 2 * position, False)))
                    continue
                inverted = name.startswith("!")
                name = name[1:] if inverted else name
                two = name.startswith("2")
                name = name[1:] if two else name
                if inverted:
                    expected.append((name, ("bit", position, True)))
                elif two:
                    expected.append((name, ("field", position, False)))
                else:
                    expected.append((name, ("bit", position, False)))
        chain = []
        link = source.get("FLNK")
        while link is not None and link in by_name and len(chain) < 100:
            record = by_name[link]
            chain.append(record)
            link = record.get("FLNK")
        if not decode:
            if source.get("FLNK") is not None:
                fault("%s: %s has a FLNK without decoding" % (path, source.name))
            continue
        got = [r.name for r in chain]
        want = [source.name + ":" + name for name, _ in expected]
        if got != want:
            fault("%s: chain of %s is %s, expected %s" % (path, source.name, got, want))
            continue
        for record, (_, intended) in zip(chain, expected):
            calcouts += 1
            if record.get("INPA") != source.name:
                fault("%s: %s reads %r" % (path, record.name, record.get("INPA")))
            check_calc(record.name, record.get("CALC"), intended)
    if decode and calcouts != sum(1 for r in records if r.type == "calcout"):
        fault("%s: %d calcout records outside the chains" %
              (path, sum(1 for r in records if r.type == "calcout") - calcouts))
    return calcouts


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def check_single(path, decode):
    directory, records = parse_db(path, read(path))
    if directory is not None and directory != os.path.dirname(path):
        fault("%s: SNMP_DB_DIR names %r" % (path, directory))
    for r in records:
        check_record_form(path, r)
        for key, value in r.fields:
            if "$" in value:
                fault("%s: %s %s holds a macro: %r" % (path, r.name, key, value))
    check_names_and_links(path, records)
    check_decoding(path, records, decode)
    return records


def parse_substitutions(path, folder):
    lines = read(path).split("\n")
    directory = check_header(path, lines)
    if directory is not None and directory != folder:
        fault("%s: SNMP_DB_DIR names %r, not %r" % (path, directory, folder))
    sections = []
    i = 29
    environment = Macros("SNMP_DB_DIR=" + folder)
    while i < len(lines) and lines[i] != "":
        m = re.match(r'^file "(.*)"$', lines[i])
        if m is None or lines[i + 1] != "{":
            fault("%s:%d: not a file section: %r" % (path, i + 1, lines[i]))
            break
        template_path = environment.expand(m.group(1))
        template = os.path.basename(template_path)
        if os.path.dirname(template_path) != folder:
            fault("%s: template path %r" % (path, template_path))
        p = re.match(r"^    pattern \{(.*)\}$", lines[i + 2])
        if p is None or p.group(1) != PATTERNS.get(template):
            fault("%s:%d: pattern line %r" % (path, i + 3, lines[i + 2]))
            break
        names = p.group(1).split(",")
        rows = []
        i += 3
        while i < len(lines) and lines[i] != "}":
            v = re.match(r"^    \{(.*)\}$", lines[i])
            if v is None or len(v.group(1).split(",")) != len(names):
                fault("%s:%d: value line %r" % (path, i + 1, lines[i]))
                break
            rows.append(dict(zip(names, v.group(1).split(","))))
            i += 1
        if i + 1 >= len(lines) or lines[i] != "}" or lines[i + 1] != "":
            fault("%s: section %s not closed by a brace and an empty line" % (path, template))
        sections.append((template, rows))
        i += 2
    environment.close()
    if [s[0] for s in sections] != TEMPLATES:
        fault("%s: sections %s" % (path, [s[0] for s in sections]))
    return sections


def check_folder(folder, decode):
    present = sorted(os.listdir(folder))
    if present != sorted(TEMPLATES + ["snmp.sub"]):
        fault("%s holds %s" % (folder, present))
    sections = parse_substitutions(os.path.join(folder, "snmp.sub"), folder)
    expanded_all = []
    for template, rows in sections:
        path = os.path.join(folder, template)
        directory, records = parse_db(path, read(path))
        if directory is not None and directory != folder:
            fault("%s: SNMP_DB_DIR names %r" % (path, directory))
        for r in records:
            check_record_form(path, r)
        for row in rows:
            macros = Macros(",".join("%s=%s" % kv for kv in row.items()))
            instance = []
            for r in records:
                e = Record(r.type, macros.expand(r.name), r.context, r.line)
                e.fields = [(k, macros.expand(v)) for k, v in r.fields]
                instance.append(e)
            macros.close()
            check_names_and_links(path + " " + str(row), instance)
            check_decoding(path, instance, decode)
            expanded_all.extend(instance)
    return sections, expanded_all


def main(argv):
    single = folder = None
    decode = True
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--single":
            single = args.pop(0)
        elif a == "--folder":
            folder = args.pop(0)
        elif a == "--no-decode":
            decode = False
        else:
            print("unknown argument " + a)
            return 2
    summary = []
    single_records = None
    if single:
        single_records = check_single(single, decode)
        summary.append("single %d records" % len(single_records))
    if folder:
        sections, expanded = check_folder(folder, decode)
        summary.append("folder %d value lines %d records"
                       % (sum(len(rows) for _, rows in sections), len(expanded)))
        if single_records is not None:
            one = sorted(r.name for r in single_records)
            many = sorted(r.name.replace("::", ":") for r in expanded)
            if one != many:
                extra = sorted(set(many) - set(one))[:5]
                missing = sorted(set(one) - set(many))[:5]
                fault("names differ from the single file: extra %s missing %s" % (extra, missing))
            links_one = sorted((r.name, k, v) for r in single_records for k, v in r.fields)
            links_many = sorted((r.name.replace("::", ":"), k,
                                 v.replace("::", ":") if k in ("FLNK", "INPA") else v)
                                for r in expanded for k, v in r.fields)
            if links_one != links_many:
                extra = sorted(set(links_many) - set(links_one))[:3]
                missing = sorted(set(links_one) - set(links_many))[:3]
                fault("field values differ from the single file: extra %s missing %s"
                      % (extra, missing))
    if faults:
        for f in faults[:40]:
            print(f)
        print("%d faults" % len(faults))
        return 1
    print("OK " + ", ".join(summary) + ", %d CALC strings evaluated" % len(calc_cache))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
