#!/usr/bin/env python3
"""Checks the source tree against the rooms HACKING.md lists (its section "Rooms").

Every folder of src/ with sources must have a row; no folder may hold more than 60 source
files; an include from one room into another room of the same library (the nearest folder
with a CMakeLists.txt) must be one the including room's row allows. Prints one line per
fault and exits with 1 when there is any.

  scripts/check_rooms.py [REPOSITORY]
"""
import os
import re
import sys

MAX_SOURCES = 60
SOURCE_SUFFIXES = ('.cpp', '.h', '.c')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
TICKED = re.compile(r'`([^`]+)`')


def read_rooms(hacking):
    """Rows of the Rooms section: {room: (allowed rooms or None for 'every room above', to come)}."""
    text = open(hacking, encoding='utf-8').read()
    start = text.find('\n## Rooms\n')
    if start < 0:
        sys.exit('check_rooms: HACKING.md has no section "## Rooms"')
    end = text.find('\n## ', start + 1)
    section = text[start:end if end > 0 else len(text)]
    rooms = {}
    prefix = ''
    above = []
    for line in section.splitlines():
        if line.startswith('### '):
            # "### `folder` (...)": rows name rooms under that folder; other headings
            # give full paths.
            ticked = TICKED.match(line[4:])
            prefix = ticked.group(1) if ticked else ''
            above = []
            continue
        if not line.startswith('| `'):
            continue
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) < 3:
            continue
        name = TICKED.findall(cells[0])[0]
        room = f'{prefix}/{name}' if prefix else name
        if 'every room above' in cells[2]:
            allowed = set(above)
        else:
            allowed = {f'{prefix}/{r}' if prefix else r for r in TICKED.findall(cells[2])}
        rooms[room] = (allowed, cells[1].startswith('to come'))
        above.append(room)
    return rooms


def library_of(src, room):
    """The nearest folder at or above the room that has a CMakeLists.txt."""
    parts = room.split('/')
    while parts:
        if os.path.exists(os.path.join(src, *parts, 'CMakeLists.txt')):
            return '/'.join(parts)
        parts.pop()
    return room


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    src = os.path.join(repo, 'src')
    rooms = read_rooms(os.path.join(repo, 'HACKING.md'))
    faults = []
    seen = set()
    for root, _, files in os.walk(src):
        sources = sorted(f for f in files if f.endswith(SOURCE_SUFFIXES))
        if not sources:
            continue
        room = os.path.relpath(root, src)
        seen.add(room)
        if room not in rooms:
            faults.append(f'src/{room}: no row in the Rooms tables of HACKING.md')
            continue
        if len(sources) > MAX_SOURCES:
            faults.append(f'src/{room}: {len(sources)} source files, more than {MAX_SOURCES}: '
                          'split it into rooms')
        allowed = rooms[room][0]
        library = library_of(src, room)
        for name in sources:
            path = os.path.join(root, name)
            text = open(path, encoding='utf-8', errors='replace').read()
            for include in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(src, include)):
                    continue
                target = os.path.dirname(include)
                if target == room or library_of(src, target) != library:
                    continue
                if target not in allowed:
                    faults.append(f'src/{room}/{name}: includes {include}, but the row of '
                                  f'{room} does not allow {target}')
    for room, (_, to_come) in sorted(rooms.items()):
        if room not in seen and not to_come:
            faults.append(f'HACKING.md: the room {room} has a row but no sources '
                          '(remove the row or mark it "to come")')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
