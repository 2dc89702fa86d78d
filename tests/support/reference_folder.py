"""Writing of the folder a reference script fills, shared by the reference scripts: the
folder written once, and the case list with its arrays.

The tests name the folder PREFIX_ and 16 hex digits of a hash of the calling script and of
this module, so an edited script or layout gets new values (see numeric_reference.cpp).
"""
import os
import re
import shutil

import numpy as np


class CaseWriter:
    """cases.txt: one case a line, its kind (unless it has none), its name and key=value
    parameters (keys sorted; Python's repr of each value, a list or tuple as the reprs of
    its values as floats separated by ","); the arrays of case NAME are NAME.FIELD.f64
    (little-endian doubles, complex values as pairs real part first)."""

    def __init__(self, folder):
        self.folder = folder
        self.lines = []

    def case(self, case_kind, name, arrays, **parameters):
        self._add([case_kind, name], name, arrays, parameters)

    def named_case(self, name, arrays, **parameters):
        """A case without a kind: its line begins with its name."""
        self._add([name], name, arrays, parameters)

    def _add(self, head, name, arrays, parameters):
        for field, values in arrays.items():
            values = np.asarray(values)
            if np.iscomplexobj(values):
                values = np.column_stack((values.real, values.imag)).ravel()
            values.astype(np.float64).tofile(os.path.join(self.folder, '%s.%s.f64' % (name, field)))
        words = []
        for key, value in sorted(parameters.items()):
            if isinstance(value, (list, tuple)):
                value = ','.join(repr(float(v)) for v in value)
            else:
                value = repr(value)
            words.append('%s=%s' % (key, value))
        self.lines.append(' '.join(head + words))

    def close(self):
        with open(os.path.join(self.folder, 'cases.txt'), 'w') as f:
            f.write('\n'.join(self.lines) + '\n')


def remove_stale_versions(folder, prefix):
    """Drops the references of earlier versions of the script (prefix_ and 16 hex digits)."""
    parent, own = os.path.split(folder)
    for name in os.listdir(parent):
        if name != own and re.fullmatch(prefix + r'_[0-9a-f]{16}', name):
            shutil.rmtree(os.path.join(parent, name), ignore_errors=True)


def write_once(folder, prefix, fill):
    """Writes the references into folder unless it exists already: fill(scratch) writes them
    into a sibling, which is then renamed to folder, so that test processes running at the
    same time may all call it. Then drops the references of earlier versions."""
    folder = os.path.abspath(folder)
    if os.path.isdir(folder):
        return
    parent = os.path.dirname(folder)
    os.makedirs(parent, exist_ok=True)
    scratch = '%s.tmp%d' % (folder, os.getpid())
    os.makedirs(scratch)
    try:
        fill(scratch)
        try:
            os.rename(scratch, folder)
        except OSError:
            pass  # another process finished first; its folder holds the same values
        remove_stale_versions(folder, prefix)
    finally:
        if os.path.isdir(scratch):
            shutil.rmtree(scratch)
