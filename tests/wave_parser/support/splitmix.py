"""The inputs the reference scripts share with the tests (splitmixInputs in the test
support): NumPy arrays of splitmix64 values."""
import numpy as np


def splitmix_inputs(seed, count):
    """count values in [-1, 1): value k comes from splitmix64 of seed + k * golden gamma."""
    k = np.arange(count, dtype=np.uint64)
    with np.errstate(over='ignore'):
        z = np.uint64(seed) + k * np.uint64(0x9E3779B97F4A7C15)
        z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
        z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
    z = z ^ (z >> np.uint64(31))
    return (z >> np.uint64(11)).astype(np.float64) * 2.0**-53 * 2.0 - 1.0
