#!/usr/bin/python3
"""A screen reader started after the program is served, within 5 seconds.

Run on tests/support/bus/on-accessibility-bus.sh with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON unset: the program starts while the bus
says no screen reader runs, then the test says one does, as the desktop
does when Orca starts, and looks for the program among the applications
on the bus (pyatspi, as Orca does). Two desktops: one that gives the bus's
address on the session bus alone, and one that also puts it on the X
root window (as the bus launcher of a desktop session on X does), where
Qt joins the bus at start without switching its bridge on.

    tst_latescreenreader.py <program>
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support" / "bus"))

import screenreader  # noqa: E402

PROGRAM = None
# Slow builds (the sanitizer build) get longer to show the window.
TIMEOUT = float(os.environ.get("MAVO_TEST_TIMEOUT", "120"))
# How soon after the screen reader starts the program must be on the bus.
SERVED_WITHIN = 5


def bus_address():
    return subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                           "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                          capture_output=True, text=True, check=True).stdout.split("'")[1]


def set_root_window_address(address):
    """The bus's address on the X root window (AT_SPI_BUS), or none."""
    if address:
        subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", address], check=True)
    else:
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True)


def window_shown(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout
    return bool(found.split())


class LateScreenReader(unittest.TestCase):
    ROWS = {
        "the bus's address from the session bus alone": False,
        "the bus's address also on the X root window": True,
    }

    def run_program(self, on_root_window, reader_starts):
        """Starts the program with no screen reader on; once its window is
        up, turns one on if reader_starts. Whether (and how soon after) the
        program came onto the bus, within SERVED_WITHIN seconds."""
        set_root_window_address(bus_address() if on_root_window else None)
        screenreader.set_screen_reader(False)
        env = dict(os.environ)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        process = subprocess.Popen([PROGRAM], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            shown = screenreader.wait_for(lambda: process.poll() is not None or window_shown(process.pid), TIMEOUT)
            log.seek(0)
            printed = log.read().decode(errors="replace")[-3000:]
            self.assertTrue(shown and process.poll() is None, "the exam window never came up; it printed:\n" + printed)
            self.assertIsNone(screenreader.application(process.pid), "on the bus before any screen reader ran")
            if reader_starts:
                screenreader.set_screen_reader(True)
            started = time.monotonic()
            found = screenreader.wait_for(lambda: screenreader.application(process.pid), SERVED_WITHIN)
            return found is not None, time.monotonic() - started
        finally:
            screenreader.set_screen_reader(False)
            set_root_window_address(None)
            process.terminate()
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def test_served_once_a_reader_starts(self):
        for row, on_root_window in self.ROWS.items():
            with self.subTest(row):
                served, after = self.run_program(on_root_window, reader_starts=True)
                self.assertTrue(served, "not on the bus %d s after the screen reader started" % SERVED_WITHIN)
                print("%s: on the bus %.1f s after the screen reader started" % (row, after))

    def test_nothing_while_none_runs(self):
        for row, on_root_window in self.ROWS.items():
            with self.subTest(row):
                served, _ = self.run_program(on_root_window, reader_starts=False)
                self.assertFalse(served, "on the bus with no screen reader running")


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    unittest.main(argv=[sys.argv[0], "-v"])
