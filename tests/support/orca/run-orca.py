#!/usr/bin/python3
"""Orca, started as /usr/bin/orca starts it, but alone on its desktop.

/usr/bin/orca looks for every other Orca of the same user on the machine
(by process name) and ends them (--replace) or refuses to start beside
them: on a machine that runs several tests' desktops at once, each with its
own Orca, it would end another desktop's reader. This starts Orca's own
main with the settings folder given, and leaves other Orcas alone; under
its own process name (python3), so no other launcher ends it either.

    run-orca.py <settings folder> [debug file]
"""

import sys

from orca import debug
from orca import orca

if len(sys.argv) > 2:
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(sys.argv[2], "w")

manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
