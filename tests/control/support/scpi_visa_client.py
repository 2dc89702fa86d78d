#!/usr/bin/python3
"""Independent SCPI client of the tests: asks an instrument on 127.0.0.1 over a raw TCP
socket through PyVISA's pure-Python back end (Debian's python3-pyvisa-py) and prints each
answer on a line of its own.

Usage: scpi_visa_client.py PORT COMMAND...  (a command ending in "?" is a query, any
other is written without answer)
"""
import sys

import pyvisa


def main():
    port = sys.argv[1]
    manager = pyvisa.ResourceManager("@py")
    instrument = manager.open_resource(
        f"TCPIP::127.0.0.1::{port}::SOCKET",
        read_termination="\r\n",
        write_termination="\r\n",
        timeout=5000,
    )
    try:
        for command in sys.argv[2:]:
            if command.rstrip().split(" ")[0].endswith("?"):
                print(instrument.query(command))
            else:
                instrument.write(command)
                print("written")
    finally:
        instrument.close()
        manager.close()


if __name__ == "__main__":
    main()
