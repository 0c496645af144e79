#!/usr/bin/env python3
"""Prints one --benchmark_filter per benchmark family of a Google Benchmark binary.

Reads the binary's --benchmark_list_tests output on standard input. A family
is every benchmark registered under one name, whatever its arguments
(BM_Find<Map>/1000 and BM_Find<Map>/100000 are BM_Find<Map>). Each printed
line is an extended regular expression that matches exactly the benchmarks of
one family, in listing order, so that each family can run in a process of its
own: a fault that shows only at exit, after a family's work, is then its own.

Usage: BINARY --benchmark_list_tests | BenchmarkFamilies.py
"""

import re
import sys

SPECIAL = re.compile(r"([.\[\](){}*+?|^$\\])")


def families(names):
    """The family names, in listing order."""
    return list(dict.fromkeys(name.split("/", 1)[0] for name in names))


def filters(names):
    return ["^" + SPECIAL.sub(r"\\\1", family) + "(/|$)" for family in families(names)]


if __name__ == "__main__":
    for line in filters([line.strip() for line in sys.stdin if line.strip()]):
        print(line)
