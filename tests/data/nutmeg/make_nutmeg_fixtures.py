#!/usr/bin/python3
"""Writes the SPICE3 raw fixtures of the raw-file reader tests with ngspice, and beside each
file (NAME.raw.values) every vector of every plot as ngspice itself reads the file back.
Run by hand from any folder; the outputs are committed next to this script. Netlist names
as arguments ("subckt.cir") rewrite only their files, so the others keep their bytes.

The netlists (*.cir) write their files with "write" (set filetype=ascii or binary,
appendwrite for several plots in one file); run.cir is run with "ngspice -b -r", once with
SPICE_ASCIIRAWFILE=1 for the text form.

NAME.raw.values: for each plot of the file, in file order,
    plot INDEX VECTORS
    vector NAME real|complex COUNT
    one value a line ("RE IM" for complex values)
The values are ngspice's "print" output with numdgt=17, so they name every bit of a double.
ngspice's success is judged by the files it writes, not by its exit code.

eye_rc.cir (written here) sends a PRBS7 bit pattern through an RC low-pass for the
eye-diagram tests; beside eye_rc_binary.raw, eye_rc.meas holds ngspice's own "meas tran"
20 % to 80 % times of every edge of v(out), one a line: "rise K SECONDS" or "fall K SECONDS".
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Netlists run with "write" in their control section, and the files each one writes.
WRITTEN = {
    "rc.cir": ["tran_ascii.raw", "tran_binary.raw", "ac_ascii.raw", "ac_binary.raw"],
    "dc.cir": ["dc_ascii.raw", "dc_binary.raw", "dc_descending_ascii.raw",
               "dc_descending_binary.raw", "dc_nested_ascii.raw", "dc_nested_binary.raw"],
    "plots.cir": ["plots_ascii.raw", "plots_binary.raw"],
    "loop.cir": ["loop_ascii.raw", "loop_binary.raw"],
    # Sub-circuits inside sub-circuits: hierarchical node names (xa.x1.m) for the browser.
    "subckt.cir": ["subckt_binary.raw"],
}
# Netlists run with -r: (netlist, output, text form).
RUN = [("run.cir", "run_ascii.raw", True), ("run.cir", "run_binary.raw", False)]


def ngspice(arguments, env=None, cwd=HERE):
    result = subprocess.run(["ngspice", "-b"] + arguments, cwd=cwd, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return result.stdout.decode("latin-1")


def count_plots(path):
    with open(path, "rb") as raw:
        data = raw.read()
    return len(re.findall(rb"(?:^|\n)Plotname:", data))


def parse_print(text):
    """Vectors of one "print all": a table (Index, then one column per vector, complex
    columns as "re," and "im") or, for one-point plots, lines "name = value"."""
    vectors = []
    names = None
    columns = {}
    for line in text.splitlines():
        if line.startswith("Index"):
            names = line.split()[1:]
            columns = {name: [] for name in names}
            continue
        equal = re.match(r"^(\S+) = (\S+?)(,\s*(\S+))?\s*$", line)
        if names is None and equal:
            value = (equal.group(2), equal.group(4)) if equal.group(3) else (equal.group(2),)
            vectors.append((equal.group(1), [value]))
            continue
        if names is None or not re.match(r"^\d+\t", line):
            continue
        tokens = line.split("\t")[1:]
        tokens = [t for t in tokens if t != ""]
        i = 0
        for name in names:
            if tokens[i].endswith(","):
                columns[name].append((tokens[i][:-1], tokens[i + 1]))
                i += 2
            else:
                columns[name].append((tokens[i],))
                i += 1
    if names is not None:
        vectors.extend((name, columns[name]) for name in names)
    return vectors


def write_values(raw_name):
    path = os.path.join(HERE, raw_name)
    plots = count_plots(path)
    script = ["set numdgt=17", "set width=100000", "set height=1000000", "set nobreak",
              "load " + raw_name]
    for _ in range(plots):
        script += ["echo PLOT-BEGIN", "print all", "setplot previous"]
    with tempfile.NamedTemporaryFile("w", suffix=".cir", dir=HERE, delete=False) as deck:
        deck.write("* values of " + raw_name + "\n.control\n" + "\n".join(script) +
                   "\n.endc\n.end\n")
        deck_name = deck.name
    try:
        output = ngspice([os.path.basename(deck_name)])
    finally:
        os.remove(deck_name)
    # "load" makes the last plot current and "setplot previous" walks back to the first.
    parts = output.split("PLOT-BEGIN")[1:]
    if len(parts) != plots:
        sys.exit("ngspice printed %d plots of %s, the file has %d" % (len(parts), raw_name, plots))
    with open(path + ".values", "w") as out:
        for index, part in enumerate(reversed(parts)):
            vectors = parse_print(part)
            if not vectors:
                sys.exit("no vectors printed for plot %d of %s" % (index, raw_name))
            out.write("plot %d %d\n" % (index, len(vectors)))
            for name, values in vectors:
                kind = "complex" if len(values[0]) == 2 else "real"
                out.write("vector %s %s %d\n" % (name, kind, len(values)))
                for value in values:
                    out.write(" ".join(value) + "\n")


# The eye-diagram fixture: bits of 1 ns, input edges of 20 ps, tau = 1k x 50f = 50 ps, so
# every bit settles long before the next edge.
EYE_BITS = 32
EYE_PERIOD = 1e-9
EYE_EDGE = 20e-12


def eye_pattern():
    """The first EYE_BITS bits of PRBS7 (x^7 + x^6 + 1) from the state of all ones."""
    state, bits = 0x7F, []
    for _ in range(EYE_BITS):
        bit = ((state >> 6) ^ (state >> 5)) & 1
        state = ((state << 1) | bit) & 0x7F
        bits.append(bit)
    return bits


def write_eye_fixture():
    bits = eye_pattern()
    points = ["0 %d" % bits[0]]
    for k in range(1, EYE_BITS):
        if bits[k] != bits[k - 1]:
            points.append("%.12g %d" % (k * EYE_PERIOD, bits[k - 1]))
            points.append("%.12g %d" % (k * EYE_PERIOD + EYE_EDGE, bits[k]))
    rises = sum(1 for k in range(1, EYE_BITS) if bits[k] > bits[k - 1])
    falls = sum(1 for k in range(1, EYE_BITS) if bits[k] < bits[k - 1])
    lines = ["Eye diagram: a PRBS7 bit pattern through an RC low-pass",
             "v1 in 0 pwl(" + " ".join(points) + ")",
             "r1 in out 1k", "c1 out 0 50f", ".control",
             "tran 10p %.12g 0 10p" % (EYE_BITS * EYE_PERIOD),
             "set filetype=binary", "write eye_rc_binary.raw v(out)", "set numdgt=17"]
    for k in range(1, rises + 1):
        lines.append("meas tran rise%d trig v(out) val=0.2 rise=%d targ v(out) val=0.8 rise=%d"
                     % (k, k, k))
    for k in range(1, falls + 1):
        lines.append("meas tran fall%d trig v(out) val=0.8 fall=%d targ v(out) val=0.2 fall=%d"
                     % (k, k, k))
    for k in range(1, rises + 1):
        lines.append("print rise%d" % k)
    for k in range(1, falls + 1):
        lines.append("print fall%d" % k)
    lines += [".endc", ".end"]
    with open(os.path.join(HERE, "eye_rc.cir"), "w") as netlist:
        netlist.write("\n".join(lines) + "\n")
    raw = os.path.join(HERE, "eye_rc_binary.raw")
    if os.path.exists(raw):
        os.remove(raw)
    output = ngspice(["eye_rc.cir"])
    if not os.path.exists(raw):
        sys.exit("ngspice did not write eye_rc_binary.raw")
    found = dict(re.findall(r"^((?:rise|fall)\d+) = (\S+)\s*$", output, re.M))
    with open(os.path.join(HERE, "eye_rc.meas"), "w") as out:
        for kind, count in (("rise", rises), ("fall", falls)):
            for k in range(1, count + 1):
                name = "%s%d" % (kind, k)
                if name not in found:
                    sys.exit("ngspice printed no " + name)
                out.write("%s %d %s\n" % (kind, k, found[name]))


def main():
    chosen = set(sys.argv[1:])
    written = {n: o for n, o in WRITTEN.items() if not chosen or n in chosen}
    run = [r for r in RUN if not chosen or r[0] in chosen]
    for netlist, outputs in written.items():
        for name in outputs:
            if os.path.exists(os.path.join(HERE, name)):
                os.remove(os.path.join(HERE, name))
        ngspice([netlist])
        for name in outputs:
            if not os.path.exists(os.path.join(HERE, name)):
                sys.exit("ngspice did not write " + name)
    for netlist, output, text in run:
        env = dict(os.environ)
        if text:
            env["SPICE_ASCIIRAWFILE"] = "1"
        ngspice(["-r", output, netlist], env=env)
        if not os.path.exists(os.path.join(HERE, output)):
            sys.exit("ngspice did not write " + output)
    for outputs in list(written.values()) + [[r[1]] for r in run]:
        for name in outputs:
            write_values(name)
    if not chosen or "eye_rc.cir" in chosen:
        write_eye_fixture()


if __name__ == "__main__":
    main()
