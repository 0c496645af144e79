#!/usr/bin/env python3
"""Tests of BenchmarkFamilies.py: one filter per family, matching exactly that family's benchmarks."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import BenchmarkFamilies  # noqa: E402

LISTING = [
    "BM_FindHit<FUnrealMap<int32>, int32, EKeys::Sequential>/1000",
    "BM_FindHit<FUnrealMap<int32>, int32, EKeys::Sequential>/100000",
    "BM_FindHit<FStdMap<int32>, int32, EKeys::Sequential>/1000",
    "BM_CollisionFramesAdding100Bodies/8/iterations:30/manual_time",
    "BM_CollisionFramesAdding100Bodies/1/iterations:30/manual_time",
    "BM_AbslInternNew/iterations:200000",
    "BM_Spawn/1000",
    "BM_SpawnAndDestroy/1000",
    "BM_FogPass1000Lights",
    "BM_Odd.Name(1)*+?",
]


class BenchmarkFamiliesTest(unittest.TestCase):
    def test_each_filter_matches_exactly_its_family(self):
        filters = BenchmarkFamilies.filters(LISTING + ["BM_Spawn/10000"])
        expected = [
            [0, 1], [2], [3, 4], [5], [6, 10], [7], [8], [9],
        ]
        self.assertEqual(len(filters), len(expected))
        listing = LISTING + ["BM_Spawn/10000"]
        for pattern, members in zip(filters, expected):
            with self.subTest(pattern):
                matched = [index for index, name in enumerate(listing) if re.search(pattern, name)]
                self.assertEqual(matched, members)

    def test_a_lookalike_name_is_not_matched(self):
        for pattern in BenchmarkFamilies.filters(["BM_Odd.Name(1)*+?", "BM_FogPass"]):
            for lookalike in ["BM_OddxName(1)*+?", "BM_Odd.Name(1)*+?x", "xBM_FogPass", "BM_FogPassX"]:
                with self.subTest(pattern=pattern, name=lookalike):
                    self.assertIsNone(re.search(pattern, lookalike))


if __name__ == "__main__":
    unittest.main()
