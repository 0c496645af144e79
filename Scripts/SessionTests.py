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
  - short spans print the same output byte for byte every time (the summary
    waits for the saves still being written);
  - a save that cannot reach the disk (a saved folder that is a file, a
    file-size limit) is listed as failed with its reason and ends the run with
    exit status 1, and no signal kills the game;
  - a damaged main world save is named when the run resumes from its backup,
    both damaged start a new world naming them, and a resumed run tells the
    challenges completed before it from those of its own;
  - the command line: usage, errors with exit status 2 and nothing played or
    saved, short map names, folders relative to the current folder, a step
    longer than a second, the launcher's own lines after the summary.
  - pipes in the places of the world saves and the challenge files are no
    saves: the run starts a new world at once instead of waiting on them;
  - the challenge files are listed as written only by a run that wrote them;
  - SIGINT, SIGTERM or SIGHUP ends the run early with its summary, its saves
    and a clean shutdown, and the exit status 128 + the signal's number.
"""

import os
import re
import resource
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

    def run_raw(self, arguments, cwd=None, preexec_fn=None):
        """The game with exactly these arguments: its whole result, whatever its exit status."""
        return subprocess.run([GAME] + list(arguments), capture_output=True, text=True, timeout=120, cwd=cwd,
                              preexec_fn=preexec_fn)

    def save_folder(self):
        return os.path.join(self.saved, "SaveGames", "76561197960287930")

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


    def test_only_the_challenge_files_this_run_wrote_are_listed_as_written(self):
        challenge_files = [os.path.join(self.save_folder(), name) for name in ("Challenges", "Challenges_Backup")]
        first = self.run_game("-Seconds=3", "-Seed=1")
        self.assertEqual(summary_value(first, "challenge files written"), "2")
        for path in challenge_files:
            self.assertIn("    " + path, first)
        # One frame completes nothing: the files the first run left are there, but this run wrote none of them.
        second = self.run_game("-Frames=1", "-Seed=1")
        self.assertTrue(all(os.path.isfile(path) for path in challenge_files))
        self.assertEqual(summary_value(second, "challenge files written"), "none")
        for path in challenge_files:
            self.assertNotIn("    " + path, second)

    def start_game(self, *arguments, sigint=signal.SIG_DFL):
        """The game running in the background, its standard output a pipe, SIGINT as given at its start."""
        command = [GAME, "-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved] + list(arguments)
        return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                preexec_fn=lambda: signal.signal(signal.SIGINT, sigint))

    def test_a_signal_ends_the_run_early_after_a_clean_shutdown(self):
        for number, name in ((signal.SIGINT, "SIGINT"), (signal.SIGTERM, "SIGTERM"), (signal.SIGHUP, "SIGHUP")):
            game = self.start_game("-Seconds=2000000", "-Seed=1")
            for line in game.stdout:
                if line.startswith("[   3s]"):
                    break
            game.send_signal(number)
            output, errors = game.communicate(timeout=60)
            self.assertEqual(game.returncode, 128 + number, output + errors)
            lines = output.splitlines()
            self.assertTrue(any(line.startswith("Summary after ") for line in lines), output)
            self.assertTrue(re.search(r"^Stopped early by %s: \d+ of the \d+ frames asked for were played\.$" % name,
                                      output, re.MULTILINE), output)
            self.assertEqual(lines[-1], "Shut down cleanly.")
            self.assertEqual(summary_value(session_lines(output), "saves failed"), "0")
        self.assertTrue(self.run_game("-Seconds=1", "-Seed=1")[1].startswith("Resumed from "),
                        "the run stopped by a signal left its saves")

        # A game started with SIGINT ignored (a background job) plays its whole span.
        game = self.start_game("-Seconds=20", "-Seed=1", sigint=signal.SIG_IGN)
        next(game.stdout)
        game.send_signal(signal.SIGINT)
        output, errors = game.communicate(timeout=120)
        self.assertEqual(game.returncode, 0, output + errors)
        self.assertIn("Summary after 20 s of game time, 1200 frames", output)

    def test_short_spans_print_the_same_output_every_time(self):
        # The challenge files are still being written when a short span ends; the summary waits for them.
        for frames in (1, 30, 61, 600):
            outputs = set()
            for _ in range(8):
                folder = tempfile.mkdtemp(prefix="wrenhollow-session-")
                try:
                    result = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + folder, "-Frames=%d" % frames,
                                           "-Seed=1"])
                finally:
                    shutil.rmtree(folder, ignore_errors=True)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                outputs.add(result.stdout.replace(folder, "SAVED"))
            self.assertEqual(len(outputs), 1, "%d frames printed %d different outputs:\n%s"
                             % (frames, len(outputs), "\n----\n".join(sorted(outputs))))
            summary = outputs.pop()
            self.assertIn("Summary after", summary)
            self.assertIn("ran %d frames" % frames, summary)

    def test_saves_that_cannot_reach_the_disk_are_failures_with_their_reason(self):
        blocker = os.path.join(self.saved, "AFile")
        with open(blocker, "w") as file:
            file.write("not a folder")
        # A saved folder that is a file: no write can create its file.
        result = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + blocker, "-Seconds=3", "-Seed=1"])
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        lines = session_lines(result.stdout)
        self.assertEqual(summary_value(lines, "saves written"), "0")
        world_save = os.path.join(blocker, "SaveGames", "76561197960287930", "World0.sav")
        failed = [line.strip() for line in lines[lines.index("  saves failed: %s" % summary_value(lines, "saves failed")):]]
        self.assertIn("%s (once: cannot create the file: Not a directory)" % world_save, failed)
        self.assertGreaterEqual(int(summary_value(lines, "saves failed")), 2)
        self.assertIn("The world save %s could not be written: cannot create the file: Not a directory." % world_save,
                      result.stderr)
        self.assertIn("Shut down cleanly.", result.stdout)

        # Without the session the same failures still end the run with 1, each warned about.
        quiet = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + blocker, "-Seconds=3", "-NoSession"])
        self.assertEqual(quiet.returncode, 1, quiet.stdout + quiet.stderr)
        self.assertIn("The world save %s could not be written" % world_save, quiet.stderr)
        self.assertIn("The challenge save %s could not be written: cannot create the file: Not a directory."
                      % os.path.join(os.path.dirname(world_save), "Challenges"), quiet.stderr)

        # A file-size limit below the world save's size: the write fails with an error, not a signal.
        limit = 1024
        limited = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Seconds=3", "-Seed=1"],
                               preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
        self.assertEqual(limited.returncode, 1, limited.stdout + limited.stderr)
        lines = session_lines(limited.stdout)
        world_save = os.path.join(self.save_folder(), "World0.sav")
        self.assertIn("    %s (once: cannot write the file: File too large)" % world_save, lines)
        self.assertFalse(os.path.exists(world_save), "a write cut short at the limit never replaces the save")

        # Saves that land and saves that fail in one run are listed alike every time.
        limit = 2048
        outputs = set()
        for attempt in range(4):
            folder = os.path.join(self.saved, "Limited%d" % attempt)
            result = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + folder, "-Seconds=20", "-Seed=1"],
                                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            outputs.add(result.stdout.replace(folder, "SAVED"))
        self.assertEqual(len(outputs), 1, "\n----\n".join(sorted(outputs)))
        summary = outputs.pop()
        self.assertIn("  saves written: 2\n", summary)
        self.assertIn("    SAVED/SaveGames/76561197960287930/World0_backup.sav (2 times: cannot write the file: "
                      "File too large)\n", summary)

        # The same session without the limit writes every save and succeeds.
        self.assertEqual(summary_value(self.run_game("-Seconds=3", "-Seed=1"), "saves failed"), "0")

    def test_resumes_name_the_damaged_saves_and_the_challenges_completed_before(self):
        first = self.run_game("-Seconds=20", "-Seed=3")
        completed = sorted(re.findall(r"(\w+) \(", summary_value(first, "challenges completed")))
        self.assertTrue(completed, "the first run completes challenges")
        self.assertEqual(summary_value(first, "challenges completed before this run"), "none")

        main = os.path.join(self.save_folder(), "World0.sav")
        backup = os.path.join(self.save_folder(), "World0_backup.sav")
        with open(main, "r+b") as file:
            file.seek(-1, os.SEEK_END)
            last = file.read(1)
            file.seek(-1, os.SEEK_END)
            file.write(bytes([last[0] ^ 0xFF]))
        resumed = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Seconds=2", "-Seed=3"])
        self.assertEqual(resumed.returncode, 0, resumed.stdout + resumed.stderr)
        lines = session_lines(resumed.stdout)
        self.assertEqual(lines[1], "Resumed from the world backup %s: the main save %s was damaged "
                                   "(its check does not match its contents)" % (backup, main))
        self.assertIn("The world save %s was refused: its check does not match its contents." % main, resumed.stderr)
        # What the first run completed is told apart from this run's own.
        before = summary_value(lines, "challenges completed before this run").split(", ")
        self.assertEqual(sorted(before), completed)
        this_run = re.findall(r"(\w+) \(", summary_value(lines, "challenges completed"))
        self.assertFalse(set(this_run) & set(before), this_run)

        # Both copies damaged: a new world, naming each refused file and why.
        for path, contents in ((main, b"GVAS"), (backup, b"not a save at all, just text")):
            with open(path, "wb") as file:
                file.write(contents)
        fresh = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Frames=1", "-Seed=3"])
        self.assertEqual(session_lines(fresh.stdout)[1],
                         "Started a new world: the main save %s was damaged (shorter than a save's header); "
                         "the world backup %s was damaged (not a save file)" % (main, backup))
        self.assertIn("The world backup %s was refused: not a save file." % backup, fresh.stderr)

    def test_the_command_line_refuses_what_it_does_not_know(self):
        game_folder = os.path.dirname(GAME)
        before = sorted(os.listdir(game_folder))
        for arguments, named in (
                (["-Bogus=1"], "-Bogus=1"), (["--seed", "5"], "--seed"), (["-Seconds=abc"], "-Seconds=abc"),
                (["-Seconds=-5"], "-Seconds=-5"), (["-Seconds=0"], "-Seconds=0"), (["-Step=0"], "-Step=0"),
                (["-Seed=abc"], "-Seed=abc"), (["-Seed=99999999999"], "-Seed=99999999999"),
                (["-Frames=0"], "-Frames=0"), (["-Seconds=5", "-Frames=10"], "-Frames and -Seconds"),
                (["-Step=1e9", "-Seconds=2"], "-Step=1e9"), (["-Map=Hollw"], "-Map=Hollw")):
            with self.subTest(arguments=arguments):
                saved = os.path.join(self.saved, "Unused")
                result = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + saved] + arguments)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertTrue(result.stderr.startswith("Wrenhollow: " + named), result.stderr)
                self.assertEqual(result.stdout, "", "nothing is played")
                self.assertFalse(os.path.exists(os.path.join(saved, "SaveGames")), "nothing is saved")
        # A missing map names the maps there are.
        result = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Map=Hollw"])
        self.assertIn("the maps are: Hollow, Hollow_Crypt, Hollow_Forest, Hollow_Meadow", result.stderr)
        self.assertEqual(sorted(os.listdir(game_folder)), before, "nothing is written beside the game")

    def test_the_usage_text_plays_nothing(self):
        for argument in ("-help", "--help", "-h"):
            with self.subTest(argument=argument):
                result = self.run_raw(["-SavedDir=" + os.path.join(self.saved, "Unused"), argument])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith("Usage: Wrenhollow [options]"), result.stdout)
                for option in ("-ProjectDir=DIR", "-SavedDir=DIR", "-Map=NAME", "-Seed=N", "-Frames=N",
                               "-Seconds=S", "-Step=DT", "-NoSession", "-Verbose"):
                    self.assertIn(option, result.stdout)
                self.assertIn("Example:", result.stdout)
                self.assertNotIn("Session on", result.stdout)
                self.assertFalse(os.path.exists(os.path.join(self.saved, "Unused")))

    def test_output_that_cannot_be_written_is_a_failure(self):
        for label, arguments in (("run", ["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Frames=3"]),
                                 ("usage", ["-help"])):
            with self.subTest(label), open("/dev/full", "w") as full:
                result = subprocess.run([GAME] + arguments, stdout=full, stderr=subprocess.PIPE, text=True,
                                        timeout=120)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("Wrenhollow: cannot write the output: No space left on device.", result.stderr)

    def test_short_map_names_and_folders_relative_to_the_current_folder(self):
        by_long_name = self.run_game("-Map=/Game/Maps/Hollow", "-Seconds=3", "-Seed=2")
        shutil.rmtree(self.saved)
        # The game runs from an empty folder of its own: relative folders are taken against it.
        work = tempfile.mkdtemp(prefix="wrenhollow-session-")
        try:
            project = os.path.relpath(PROJECT, work)
            result = self.run_raw(["-ProjectDir=" + project, "-SavedDir=Here", "-Map=Hollow", "-Seconds=3",
                                   "-Seed=2"], cwd=work)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            by_short_name = session_lines(result.stdout.replace(os.path.join(work, "Here"), self.saved))
            self.assertTrue(os.path.isfile(os.path.join(work, "Here", "SaveGames", "76561197960287930",
                                                        "World0.sav")))
            # Without -ProjectDir, from a folder without Config/, the game plays the project it was built from.
            result = self.run_raw(["-SavedDir=There", "-Frames=61", "-Seed=2"], cwd=work)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertRegex(result.stdout, r"World Hollow ran 61 frames with [1-9]\d* actors")
            self.assertNotIn("has no Config folder", result.stderr)
            self.assertEqual(sorted(os.listdir(work)), ["Here", "There"])
        finally:
            shutil.rmtree(work, ignore_errors=True)
        self.assertEqual(by_short_name, by_long_name)

    def test_a_step_longer_than_a_second_prints_one_line_a_frame(self):
        result = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Frames=3", "-Step=1e9",
                               "-Seed=1"])
        self.assertEqual(result.returncode, 0, result.stderr)
        seconds = [line for line in result.stdout.splitlines() if line.startswith("[")]
        self.assertEqual(len(seconds), 3, seconds)
        lines = self.run_game("-Seconds=20", "-Step=5", "-Seed=1", saved=os.path.join(self.saved, "Five"))
        self.assertEqual([re.match(r"\[ *(\d+)s\]", line).group(1) for line in lines if line.startswith("[")],
                         ["5", "10", "15", "20"])
        self.assertIn("Summary after 20 s of game time, 4 frames", lines)

    def test_the_launchers_own_lines_follow_the_summary(self):
        quiet = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Frames=61", "-Seed=1"])
        self.assertNotIn("Modules loaded", quiet.stdout)
        self.assertNotIn("Engine subsystems", quiet.stdout)
        verbose = self.run_raw(["-ProjectDir=" + PROJECT, "-SavedDir=" + self.saved, "-Frames=61", "-Seed=1",
                                "-Verbose"]).stdout.splitlines()
        summary = verbose.index("Summary after 1 s of game time, 61 frames")
        for launcher_line in ("Wrenhollow: ran 61 frames", "Modules loaded:", "Engine subsystems:"):
            where = [index for index, line in enumerate(verbose) if line.startswith(launcher_line)]
            self.assertEqual(len(where), 1, launcher_line)
            self.assertGreater(where[0], summary, launcher_line + " comes after the summary")

if __name__ == "__main__":
    GAME, PROJECT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
