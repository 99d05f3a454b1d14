# The peer of the DXF benchmark: every DXF file of a folder read by ezdxf (Debian's
# python3-ezdxf), median MB/s of several timed passes after a warm-up.
#   /usr/bin/python3 ezdxfpeer.py FOLDER RUNS
import os
import statistics
import sys
import time

import ezdxf


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    paths = sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.lower().endswith(".dxf"))
    readable = []
    for path in paths:
        try:
            ezdxf.readfile(path)
            readable.append(path)
        except Exception:
            pass
    size = sum(os.path.getsize(p) for p in readable)
    rates = []
    for _ in range(runs):
        start = time.perf_counter()
        for path in readable:
            ezdxf.readfile(path)
        rates.append(size / 1e6 / (time.perf_counter() - start))
    print(f"{len(readable)} {size} {statistics.median(rates):.3f}")


main()
