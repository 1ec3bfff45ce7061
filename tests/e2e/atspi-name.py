#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader's first question, as Orca asks it over the desktop's
# accessibility bus (at-spi2): prints the accessible name of the first object
# of any application whose name starts with PREFIX; exits 1 when there is none.
#   atspi-name.py PREFIX
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


def address():
    session = dbus.SessionBus()
    bus = session.get_object("org.a11y.Bus", "/org/a11y/bus")
    return str(dbus.Interface(bus, "org.a11y.Bus").GetAddress())


def walk(bus, name, path, depth=0):
    node = bus.get_object(name, path, introspect=False)
    yield str(node.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE))
    if depth > 20:
        return
    for child_name, child_path in node.GetChildren(dbus_interface=ACCESSIBLE):
        yield from walk(bus, str(child_name), str(child_path), depth + 1)


def main():
    prefix = sys.argv[1]
    bus = dbus.bus.BusConnection(address())
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", introspect=False)
    for app_name, app_path in registry.GetChildren(dbus_interface=ACCESSIBLE):
        try:
            for name in walk(bus, str(app_name), str(app_path)):
                if name.startswith(prefix):
                    print(name)
                    return 0
        except dbus.DBusException:
            continue
    return 1


sys.exit(main())
