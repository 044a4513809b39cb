# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca 51 keeps each application's settings under a GSettings path with a part made of the
application's name, every character outside a-z, 0-9 and "-" turned into "-" and the dashes
at the ends cut off. An application named in Cyrillic alone gets an empty part, GSettings
refuses the path, and the exception ends Orca's handling of each event of that application,
its window's activation first: Orca says nothing. Exits with a message where Orca fails so.

    python3 tests/upstream/orca_unnamed_settings.py"""

import sys

from gi.repository import Gio
from orca.gsettings_registry import GSETTINGS_PATH_PREFIX, GSettingsRegistry

NAME = "Изучи английский язык"
part = GSettingsRegistry.sanitize_gsettings_path(NAME)
path = "%sdefault/apps/%s/speech/" % (GSETTINGS_PATH_PREFIX, part)
print("Orca's settings for %r: %s" % (NAME, path))
try:
    Gio.Settings.new_with_path("org.gnome.Orca.Speech", path)
except TypeError as error:
    sys.exit("GSettings refuses the path: %s" % error)
print("GSettings takes the path")
