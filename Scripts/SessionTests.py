#!/usr/bin/env python3
"""End-to-end tests of the headless session: the game run as Scripts/run.sh runs it.

Usage: SessionTests.py GAME PROJECT_DIR [unittest arguments, e.g. SessionTests.test_resume]

  - a short session's summary agrees with the sample content: every streaming
    level of the map streamed in, a challenge of the challenge data completed
    and mirrored to Steam, a world save written, which a second run resumes
    from, naming the file;
  - two runs with one seed print the same per-second lines and summary, byte
    for byte, and another seed prints another session;
  - a run killed in the middle of its session leaves saves that the next run
    resumes from;
  - pipes in the places of the world saves and the challenge files are no
    saves: the run starts a new world at once instead of waiting on them.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

GAME = ""
PROJECT = ""
SECONDS = "60"


def session_lines(output):
    """The session's own lines: its start, the per-second lines and the summary."""
    keep = re.compile(r"^(Session on |Started a new world|Resumed from |\[ *\d+s\] |Summary after |  )")
    return [line for line in output.splitlines() if keep.match(line)]


def summary_value(lines, label):
    prefix = "  " + label + ": "
    for line in lines:
        if line.startswith(prefix):
            return line[len(prefix):]
    raise AssertionError("the summary has no line '%s'" % label)


def content_text(relative):
    with open(os.path.join(PROJECT, "Content", relative), encoding="utf-8") as file:
        return file.read()


class SessionTests(unittest.TestCase):
    def setUp(self):
        self.saved = tempfile.mkdtemp(prefix="wrenhollow-session-")

    def tearDown(self):
        shutil.rmtree(self.saved, ignore_errors=True)

    def run_game(self, *arguments, saved=None, timeout=120):
        command = [GAME, "-ProjectDir=" + PROJECT, "-SavedDir=" + (saved or self.saved)] + list(arguments)
        result = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return session_lines(result.stdout)

    def test_summary_agrees_with_the_content_and_a_second_run_resumes(self):
        lines = self.run_game("-Seconds=" + SECONDS, "-Seed=11")
        self.assertEqual(lines[1], "Started a new world")
        # One line for every second of the span, and a summary that counts them all.
        self.assertEqual(len([line for line in lines if line.startswith("[")]), int(SECONDS))
        self.assertIn("Summary after %s s of game time, %d frames" % (SECONDS, int(SECONDS) * 60), lines)

        # Every streaming level the map lists streamed in.
        streamed_in = summary_value(lines, "levels streamed in")
        levels = re.findall(r"^WorldAsset=/Game/Maps/(\w+)\.", content_text("Maps/Hollow.map"), re.MULTILINE)
        self.assertEqual(len(levels), 3)
        for level in levels:
            self.assertRegex(streamed_in, r"\b%s [1-9]" % level)

        # The music follows the player east through the map's music areas, in the order they lie.
        areas = re.findall(r"^MusicAreaData=/Game/Data/Music/(\w+)\.", content_text("Maps/Hollow.map"), re.MULTILINE)
        heard = [re.search(r" music (\w+)$", line).group(1) for line in lines if line.startswith("[")]
        changes = [area for index, area in enumerate(heard) if index == 0 or heard[index - 1] != area]
        self.assertEqual(changes[:3], areas)

        # A challenge of the challenge data completed, and Steam holds its achievement.
        defined = re.findall(r"\((\w+),\(CompleteConditionMode=", content_text("Data/Challenges/DA_Challenges.asset"))
        completed = re.findall(r"(\w+) \(Steam achievement set\)", summary_value(lines, "challenges completed"))
        self.assertTrue(completed, "no challenge completed")
        self.assertTrue(set(completed) <= set(defined), completed)

        # Attacks were chosen among the enemies' configured attacks, and enemies died.
        keys = set()
        for data in ("DA_Enemy_Wolf", "DA_Enemy_Wisp", "DA_Enemy_Warden"):
            keys |= set(re.findall(r"AttackKey=(\w+)", content_text("Data/Enemies/%s.asset" % data)))
        chosen = re.findall(r"(\w+) \d+", summary_value(lines, "attacks chosen"))
        self.assertTrue(chosen and set(chosen) <= keys, chosen)
        self.assertNotEqual(summary_value(lines, "enemies killed"), "none")

        # The world save was written where the game's names put it, and the next run resumes from it.
        world_save = os.path.join(self.saved, "SaveGames", "76561197960287930", "World0.sav")
        self.assertTrue(any(line.strip().startswith(world_save + " (") for line in lines), lines)
        self.assertTrue(os.path.isfile(world_save))
        resumed = self.run_game("-Seconds=5", "-Seed=11")
        self.assertEqual(resumed[1], "Resumed from the world save " + world_save)
        # The relic taken in the first run stays taken.
        self.assertNotIn("DA_Item_CryptRelic", summary_value(resumed, "items picked up"))

    def test_one_seed_gives_one_session_byte_for_byte(self):
        other = tempfile.mkdtemp(prefix="wrenhollow-session-")
        try:
            first = self.run_game("-Seconds=" + SECONDS, "-Seed=5")
            second = self.run_game("-Seconds=" + SECONDS, "-Seed=5", saved=other)
        finally:
            shutil.rmtree(other, ignore_errors=True)
        # The saved folders differ; everything else must be identical.
        normalise = lambda lines, folder: [line.replace(folder, "SAVED") for line in lines]
        self.assertGreater(len(first), int(SECONDS))
        self.assertEqual(normalise(first, self.saved), normalise(second, other))

        third = tempfile.mkdtemp(prefix="wrenhollow-session-")
        try:
            reseeded = self.run_game("-Seconds=" + SECONDS, "-Seed=6", saved=third)
        finally:
            shutil.rmtree(third, ignore_errors=True)
        per_second = lambda lines: [line for line in lines if line.startswith("[")]
        self.assertNotEqual(per_second(first), per_second(reseeded))

    def test_a_killed_run_resumes_from_its_saves(self):
        # A span far longer than the test reads: the game blocks on its full output pipe, so it is
        # still in the middle of its session when it is killed.
        command = [GAME, "-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Seconds=100000", "-Seed=9",
                   "-Step=0.0166667"]
        game = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        seen = 0
        try:
            for line in game.stdout:
                seen += 1 if line.startswith("[") else 0
                if seen >= 60:
                    game.send_signal(signal.SIGKILL)
                    break
        finally:
            game.stdout.close()
            game.wait(timeout=60)
        self.assertEqual(game.returncode, -signal.SIGKILL)
        folder = os.path.join(self.saved, "SaveGames", "76561197960287930")
        # A write the kill cut short may leave its temporary file; the saves themselves are whole.
        self.assertTrue(os.path.isfile(os.path.join(folder, "World0.sav")))

        lines = self.run_game("-Seconds=3", "-Seed=9")
        self.assertEqual(lines[1], "Resumed from the world save " + os.path.join(folder, "World0.sav"))
        fresh_folder = tempfile.mkdtemp(prefix="wrenhollow-session-")
        try:
            fresh = self.run_game("-Seconds=3", "-Seed=9", saved=fresh_folder)
        finally:
            shutil.rmtree(fresh_folder, ignore_errors=True)
        place = lambda lines: [re.search(r"player \([^)]*\)", line).group(0) for line in lines if line.startswith("[")]
        self.assertNotEqual(place(lines), place(fresh), "the player starts at the saved checkpoint, not at the map's start")

    def test_pipes_in_the_places_of_the_saves_are_no_saves_and_are_not_waited_on(self):
        folder = os.path.join(self.saved, "SaveGames", "76561197960287930")
        os.makedirs(folder)
        for name in ("World0.sav", "World0_backup.sav", "Challenges", "Challenges_Backup"):
            os.mkfifo(os.path.join(folder, name))
        lines = self.run_game("-Seconds=3", "-Seed=1", timeout=60)
        self.assertEqual(lines[1], "Started a new world")
        self.assertTrue(os.path.isfile(os.path.join(folder, "World0.sav")), "the new world's save replaces the pipe")


if __name__ == "__main__":
    GAME, PROJECT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
