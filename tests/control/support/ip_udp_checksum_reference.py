#!/usr/bin/python3
"""Reference checksums for the USB bridge tests, written from RFC 791 and RFC 768 alone.

Argument: one IPv4 packet in hexadecimal (20-byte IPv4 header, 8-byte UDP header,
payload). Prints the IPv4 header checksum and the UDP checksum, each as four hexadecimal
digits, computed with the checksum fields taken as zero.
"""
import sys


def ones_complement_sum(data):
    if len(data) % 2:
        data += b"\0"
    total = 0
    for i in range(0, len(data), 2):
        total += (data[i] << 8) | data[i + 1]
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return total


def main():
    packet = bytes.fromhex(sys.argv[1])
    ip_header = bytearray(packet[:20])
    ip_header[10:12] = b"\0\0"
    ip_checksum = ~ones_complement_sum(bytes(ip_header)) & 0xFFFF
    datagram = bytearray(packet[20:])
    datagram[6:8] = b"\0\0"
    pseudo_header = packet[12:20] + bytes([0, packet[9]]) + len(datagram).to_bytes(2, "big")
    udp_checksum = ~ones_complement_sum(pseudo_header + bytes(datagram)) & 0xFFFF
    print(f"{ip_checksum:04x} {udp_checksum:04x}")


main()
