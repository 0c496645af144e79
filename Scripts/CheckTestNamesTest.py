#!/usr/bin/env python3
"""Tests of CheckTestNames.py on listings of stand-in test binaries written here."""

import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "CheckTestNames.py")

# What GoogleTest lists for suites with name generators: the comments stay.
NAMED = """\
Running main() from gtest_main.cc
StringTest.
  EditsInPlaceAndIterates
Table/StringPrintfTest.
  FormatsLikeTheEngine/SlotName  # GetParam() = 72-byte object <DC-E3 5A-01 00-00 00-00>
  FormatsLikeTheEngine/Percent2  # GetParam() = 72-byte object <10-F4 5A-01 00-00 00-00>
Sticks/AnalogueStickShaping/Studio.  # TypeParam = UKW_AnalogueStickHandler
  DeadZoneGivesZero
Delays/FLevelStreamingDelayTest.
  WaitsTheDelay/0  # GetParam() = 0
  WaitsTheDelay/1  # GetParam() = 1
  WaitsTheDelay/3  # GetParam() = 3
"""


def write_program(folder, name, output):
    path = os.path.join(folder, name)
    with open(path, "w") as file:
        file.write("#!/bin/sh\ncat <<'LISTING'\n" + output + "LISTING\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


class CheckTestNamesTest(unittest.TestCase):
    def check(self, *arguments):
        result = subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_named_suites_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(self.check(write_program(folder, "NamedTests", NAMED)), (0, ""))

    def test_suites_named_by_index_are_named(self):
        cases = {
            "value": ("Table/MathRoundingTest.\n  RoundsHalves/0  # GetParam() = 20-byte object <00-00 00-00>\n"
                      "  RoundsHalves/1  # GetParam() = 20-byte object <00-00 00-3F>\n",
                      ["Table/MathRoundingTest.RoundsHalves/*"]),
            "one value": ("Delays/FLevelManagerFrameDelayTest.\n  Waits/0  # GetParam() = 5\n",
                          ["Delays/FLevelManagerFrameDelayTest.Waits/*"]),
            "typed": ("Sticks/AnalogueStickShaping/0.  # TypeParam = UKW_AnalogueStickHandler\n  DeadZoneGivesZero\n"
                      "  CurveIsMonotonic\n",
                      ["Sticks/AnalogueStickShaping/*.DeadZoneGivesZero", "Sticks/AnalogueStickShaping/*.CurveIsMonotonic"]),
        }
        for kind, (listing, names) in cases.items():
            with self.subTest(kind), tempfile.TemporaryDirectory() as folder:
                status, output = self.check(write_program(folder, "Named", NAMED), write_program(folder, "Unnamed", listing))
                self.assertEqual(status, 1)
                self.assertEqual(len(output.splitlines()), len(names), output)
                for name in names:
                    self.assertIn(name, output)
                self.assertNotIn("StringPrintfTest", output)

    def test_ctest_names_with_a_dump_are_named(self):
        ctest = textwrap.dedent("""\
            Test project /build
              Test  #1: StringTest.EditsInPlaceAndIterates
              Test  #2: Table/StringPrintfTest.FormatsLikeTheEngine/SlotName
              Test  #3: Keys/FKeyTextTest.Exports/  # GetParam() = 40-byte object <D0-5B 8C-01>
              Test  #4: Sticks/AnalogueStickShaping.DeadZoneGivesZero<int>

            Total Tests: 4
            """)
        with tempfile.TemporaryDirectory() as folder:
            status, output = self.check("--ctest", write_program(folder, "ctest", ctest), folder)
            self.assertEqual(status, 1)
            self.assertEqual(output, "CTest name with a parameter dump: Keys/FKeyTextTest.Exports/  # GetParam() = 40-byte object <D0-5B 8C-01>\n")


if __name__ == "__main__":
    unittest.main()
