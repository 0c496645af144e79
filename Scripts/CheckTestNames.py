#!/usr/bin/env python3
"""Checks that every test has a readable name that stays the same from run to run.

A parameterised GoogleTest suite without a name generator names its cases by
their index (Suite.Case/0, Suite.Case/1, ..., or Suite/0.Case for a typed
suite), and a name built from GoogleTest's
printout of a parameter carries a byte dump ("# GetParam() = 72-byte object
<DC-E3 ...>") that may hold a pointer, so `ctest -R NAME` and the timing
history break from one run to the next.

Usage: CheckTestNames.py [--ctest CTEST BUILD_DIR] BINARY...
Lists each GoogleTest BINARY's cases and, with --ctest, the names CTest
registered in BUILD_DIR; prints one line per bad name and exits 1 when there
is any.
"""

import re
import subprocess
import sys

DUMPS = ("GetParam() =", "TypeParam =", "-byte object", "#")


def listed_cases(binary):
    """(case name, comment) for each case the binary lists."""
    output = subprocess.run([binary, "--gtest_list_tests"], check=True, capture_output=True, text=True).stdout
    suite, suite_comment = None, ""
    for line in output.splitlines():
        name, _, comment = line.partition("  #")
        if not line.startswith(" ") and name.endswith("."):
            suite, suite_comment = name[:-1], comment
        elif line.startswith("  ") and suite is not None:
            yield suite + "." + name.strip(), suite_comment + comment


def index_named_cases(binary):
    """The cases of parameterised suites that GoogleTest named by index: 0, 1, 2, ... in order."""
    groups = {}
    for name, comment in listed_cases(binary):
        suite, _, case = name.partition(".")
        if "TypeParam =" in comment:
            head, _, last = suite.rpartition("/")
            groups.setdefault(("typed suite", head + "/*." + case), []).append((last, name))
        if "GetParam() =" in comment:
            head, _, last = case.rpartition("/")
            groups.setdefault(("parameterised case", suite + "." + head + "/*"), []).append((last, name))
    for (kind, pattern), members in groups.items():
        if [last for last, _ in members] == [str(index) for index in range(len(members))]:
            yield (f"{binary}: {pattern}: a {kind} named by index ({members[0][1]}, ...); "
                   "give its suite a name generator")


def dumped_ctest_names(ctest, build_dir):
    """The CTest names that carry a parameter's printout."""
    output = subprocess.run([ctest, "-N", "--test-dir", build_dir], check=True, capture_output=True, text=True).stdout
    for line in output.splitlines():
        match = re.match(r"^\s*Test\s+#\d+: (.*)$", line)
        if match and any(dump in match.group(1) for dump in DUMPS):
            yield f"CTest name with a parameter dump: {match.group(1)}"


def main(argv):
    arguments = argv[1:]
    problems = []
    if arguments[:1] == ["--ctest"]:
        problems += dumped_ctest_names(arguments[1], arguments[2])
        arguments = arguments[3:]
    for binary in arguments:
        problems += index_named_cases(binary)
    for problem in dict.fromkeys(problems):
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
