"""Writing of the folder a reference script fills, shared by the reference scripts.

The tests name the folder PREFIX_ and 16 hex digits of a hash of the calling script, so an
edited script gets new values (see numeric_reference.cpp). This module is not part of that
hash: it decides only how the folder is written, never a value in it.
"""
import os
import re
import shutil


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
