"""Switching restricted symbols on for a document goes through the
wordlist chooser's confirmation: "Show restricted symbols" ticked and the
dialog cancelled leaves them off; ticked and confirmed with OK turns them
on, which the dialog shows when opened again and the saved document
keeps."""

import re

from journey import Journey
from quill import save_as, start_writing, wait_symbols, wait_title


def open_chooser(j):
    """Symbols > Wordlists > Choose wordlists..., then its further options."""
    j.key("alt+s")
    j.click(*j.find_text(r"^Wordlists$"))
    j.click(*j.find_text(r"^Choose$"))
    j.wait_window(r"^Choose Wordlists$", timeout=30)
    j.click(*j.find_text(r"^More$"))
    j.wait_text(r"Show restricted symbols")


def ticked(j):
    """Whether the box left of "Show restricted symbols" holds a tick: dark
    pixels inside it (its grey frame and the dialog around it are light)."""
    boxes = [b for t, b in j.words_on_screen() if t == "Show"]
    x0, y0, _, y1 = boxes[0]
    box = j.screenshot().crop((x0 - 22, y0 - 3, x0 - 4, y1 + 3))
    return sum(1 for p in box.getdata() if sum(p) < 3 * 120) > 8


with Journey("restricted_symbols") as j:
    program, main = start_writing(j)
    j.type("The cat sleeps. ")
    wait_symbols(j, main, ["cat"])

    open_chooser(j)
    j.check(not ticked(j), "restricted symbols are off in a new document")
    j.click(*j.find_text(r"^restricted$"))
    j.wait_until(lambda: ticked(j), "the box ticked")
    j.shot("ticked")
    j.key("Escape")  # Cancel
    j.wait_no_window(r"^Choose Wordlists$")

    open_chooser(j)
    j.shot("after-cancel")
    j.check(not ticked(j), "cancelling the dialog left restricted symbols off")
    j.click(*j.find_text(r"^restricted$"))
    j.wait_until(lambda: ticked(j), "the box ticked")
    j.key("Return")  # OK
    j.wait_no_window(r"^Choose Wordlists$")

    open_chooser(j)
    j.shot("after-ok")
    j.check(ticked(j), "confirming the dialog turned restricted symbols on")
    j.key("Escape")  # Cancel
    j.wait_no_window(r"^Choose Wordlists$")

    path = j.path("Documents", "restricted.qpdoc")
    save_as(j, path)
    wait_title(j, r"\[restricted(\.qpdoc)?\]$")
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    j.check(re.search(r'<restrictedSymbols[^>]*show="y"', doc), "the saved document shows restricted symbols")
