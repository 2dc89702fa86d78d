#!/usr/bin/python3
# The crate subtree of the test agent, served to snmpd through its "pass" interface:
#   snmp_crate_pass.py STATE_FILE -g OID | -n OID | -s OID TYPE VALUE
# Objects below the crate maker's enterprise identifier 1.3.6.1.4.1.88213; the main
# switch is kept in the state file between calls, every other SET is refused.
import sys

BASE = (1, 3, 6, 1, 4, 1, 88213)
SWITCH = BASE + (1, 2, 1, 0)
READ_ONLY = BASE + (1, 2, 2, 0)


def read_switch(state_file):
    try:
        with open(state_file) as f:
            return int(f.read().strip() or "0")
    except (OSError, ValueError):
        return 0


def objects(state_file):
    return [
        (BASE + (1, 1, 1, 0), "integer", "-1"),
        (BASE + (1, 1, 2, 0), "gauge", "4000000000"),
        (BASE + (1, 1, 3, 0), "counter", "123"),
        (BASE + (1, 1, 4, 0), "string", "crate objects"),
        (SWITCH, "integer", str(read_switch(state_file))),
        (READ_ONLY, "integer", "7"),
    ]


def parse(text):
    return tuple(int(part) for part in text.strip(".").split(".") if part)


def answer(entry):
    name, kind, value = entry
    print("." + ".".join(str(part) for part in name))
    print(kind)
    print(value)


def main(argv):
    if len(argv) < 4:
        return 0
    state_file, mode, requested = argv[1], argv[2], parse(argv[3])
    table = objects(state_file)
    if mode == "-g":
        for entry in table:
            if entry[0] == requested:
                answer(entry)
    elif mode == "-n":
        for entry in table:
            if entry[0] > requested:
                answer(entry)
                break
    elif mode == "-s":
        if requested == SWITCH and len(argv) >= 6 and argv[4] == "integer":
            with open(state_file, "w") as f:
                f.write(argv[5])
        else:
            print("not-writable")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
