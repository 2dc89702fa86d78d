"""The values ngspice printed for a SPICE3 raw fixture (NAME.raw.values beside it), as the
reference scripts and the expression-script generator read them."""
import numpy as np


def read_values(path):
    """The vectors of the first plot of a .raw.values file: name -> array (complex for a
    complex vector)."""
    vectors = {}
    lines = open(path).read().split('\n')
    k = 0
    plots = 0
    while k < len(lines):
        words = lines[k].split()
        k += 1
        if not words:
            continue
        if words[0] == 'plot':
            plots += 1
            if plots > 1:
                break
            continue
        if words[0] == 'vector':
            name, kind, n = words[1], words[2], int(words[3])
            rows = [[float(v) for v in lines[k + r].split()] for r in range(n)]
            k += n
            a = np.array(rows)
            vectors[name] = a[:, 0] + 1j * a[:, 1] if kind == 'complex' else a[:, 0]
    return vectors
