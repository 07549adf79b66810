#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs a command in a VTE terminal of its own GTK window and answers a test on a Unix socket.

Usage: vte_driver.py SOCKET COLUMNS ROWS COMMAND...

Each request is one line, and each answer is "ok COUNT" followed by COUNT lines, or
"error TEXT":
  type HEX        the bytes HEX (hexadecimal) go to the program as typed
  paste HEX       the UTF-8 text HEX is pasted, as the terminal pastes the clipboard
  resize C R      the window is resized to C columns and R rows of cells, as a user's drag does
  size            answers "COLUMNS ROWS" of the pseudo-terminal, the size the program is told
  snapshot        answers "COLUMNS ROWS CURSOR_ROW CURSOR_COLUMN", then the window's rows
  history         answers the rows scrolled off the window's top, oldest first
Rows are UTF-8 text, trailing blanks trimmed.
"""

import os
import socket
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Vte", "2.91")
from gi.repository import GLib, Gtk, Vte  # noqa: E402


class Driver:
    def __init__(self, socket_path, columns, rows, command):
        self.window = Gtk.Window()
        self.terminal = Vte.Terminal()
        # Enough that no row the tests make ever leaves the ring: then its first row is row 0.
        self.terminal.set_scrollback_lines(100000)
        self.terminal.set_size(columns, rows)
        self.window.add(self.terminal)
        self.window.connect("destroy", Gtk.main_quit)
        self.window.show_all()
        self.socket_path = socket_path
        self.listener = None
        self.terminal.spawn_async(Vte.PtyFlags.DEFAULT, None, command, None,
                                  GLib.SpawnFlags.SEARCH_PATH, None, None, -1, None, self.spawned,
                                  None)

    def spawned(self, _terminal, _pid, error, _data):
        # The test is let in once the program runs on its pseudo-terminal, which VTE sets only
        # now.
        if error is not None:
            sys.stderr.write("cannot start the command: %s\n" % error.message)
            Gtk.main_quit()
            return
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.socket_path)
        self.listener.listen(4)
        GLib.io_add_watch(self.listener.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN, self.accept)

    def accept(self, _fd, _condition):
        connection, _ = self.listener.accept()
        pending = bytearray()

        def readable(_fd, _condition):
            data = connection.recv(65536)
            if not data:
                connection.close()
                return False
            pending.extend(data)
            while b"\n" in pending:
                at = pending.index(b"\n")
                line = bytes(pending[:at]).decode()
                del pending[:at + 1]
                connection.sendall(self.answer(line).encode())
            return True

        GLib.io_add_watch(connection.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                          readable)
        return True

    def answer(self, line):
        words = line.split(" ")
        try:
            lines = self.handle(words[0], words[1:])
        except Exception as error:  # the test reads why instead of waiting for an answer
            return "error %s: %s\n" % (type(error).__name__, str(error).replace("\n", " "))
        return "ok %d\n" % len(lines) + "".join(row + "\n" for row in lines)

    def handle(self, name, arguments):
        if name == "type":
            self.terminal.feed_child(list(bytes.fromhex(arguments[0])))
            return []
        if name == "paste":
            self.terminal.paste_text(bytes.fromhex(arguments[0]).decode())
            return []
        if name == "resize":
            self.resize(int(arguments[0]), int(arguments[1]))
            return []
        if name == "size":
            _, rows, columns = self.terminal.get_pty().get_size()
            return ["%d %d" % (columns, rows)]
        if name == "snapshot":
            return self.snapshot()
        if name == "history":
            return [self.row_text(row) for row in range(self.top_row())]
        raise ValueError("no such request: " + name)

    def resize(self, columns, rows):
        # The window gets the cells and the terminal's padding; the terminal takes its new size
        # from the allocation, as when a user drags the window's edge.
        context = self.terminal.get_style_context()
        padding = context.get_padding(context.get_state())
        border = context.get_border(context.get_state())
        width = (columns * self.terminal.get_char_width() + padding.left + padding.right +
                 border.left + border.right)
        height = (rows * self.terminal.get_char_height() + padding.top + padding.bottom +
                  border.top + border.bottom)
        self.window.resize(width, height)

    def top_row(self):
        # The adjustment runs from the ring's first row to the bottom of the screen; the
        # screen is its last page.
        adjustment = self.terminal.get_vadjustment()
        return round(adjustment.get_upper() - adjustment.get_page_size())

    def row_text(self, row):
        text, _ = self.terminal.get_text_range(row, 0, row, self.terminal.get_column_count(),
                                               None, None)
        return (text or "").rstrip("\n").rstrip(" ")

    def snapshot(self):
        top = self.top_row()
        columns = self.terminal.get_column_count()
        rows = self.terminal.get_row_count()
        column, row = self.terminal.get_cursor_position()
        head = "%d %d %d %d" % (columns, rows, row - top, column)
        return [head] + [self.row_text(top + n) for n in range(rows)]


def main():
    socket_path, columns, rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    driver = Driver(socket_path, columns, rows, sys.argv[4:])
    Gtk.main()
    if driver.listener is not None:
        os.unlink(socket_path)


if __name__ == "__main__":
    main()
