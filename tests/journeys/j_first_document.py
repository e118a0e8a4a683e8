"""A new user's first document: from the launcher, type a sentence and see
each word's symbol, save it, quit, start again and open it."""

import os
import re
import time

from journey import Journey, ink
from quill import highlighted, symbol_band, words_shown


def symbol_above(j, img, box):
    """Ink in the band above a word's label, where its symbol is drawn."""
    x0, y0, x1, _ = box
    cx = (x0 + x1) // 2
    return ink(img, (cx - 30, y0 - 70, cx + 30, y0 - 8))


def differing(a, b):
    """How many pixels of two pictures of one size clearly differ."""
    return sum(1 for p, q in zip(a.getdata(), b.getdata())
               if abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 90)


def wait_symbols(j, wid, words):
    """Waits until every word shows on the page with a picture above it."""
    missing = list(words)

    def shown():
        img = j.screenshot()
        seen = {t.strip(".,").lower(): b for t, b in j.words_on_screen(wid)}
        missing[:] = [w for w in words if w not in seen or symbol_above(j, img, seen[w]) < 150]
        return not missing
    j.wait_until(shown, f"symbols above {words}", timeout=60,
                 detail=lambda: f"without a symbol: {missing}")


def start_writing(j, shot=None):
    """Starts the program and chooses "Write document" in its launcher."""
    j.start("quillpage")
    launcher = j.wait_window(r"^Quillpage$", timeout=60)
    if shot:
        j.shot(shot)
    x, y = j.find_text(r"^Write", wid=launcher)
    j.click(x, y - 40)  # the picture above the label
    main = j.wait_window(r"^Quillpage - \[Untitled document 1")
    j.wait_active(r"^Quillpage - ")
    return main


with Journey("first_document") as j:
    main = start_writing(j, "launcher")

    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    j.shot("typed")

    # Shift+Home selects back to the line's start: a person sees the words
    # selected, and no longer once the cursor moves on.
    boxes = words_shown(j, main)
    label = {w: boxes[w] for w in ("the", "cat", "mat")}

    def selected(words):
        img = j.screenshot()
        return all(highlighted(img, label[w]) > 40 for w in words)

    j.key("shift+Home")
    j.wait_until(lambda: selected(label), "the typed words shown selected")
    j.shot("selected")
    j.key("End")
    j.wait_until(lambda: not any(highlighted(j.screenshot(), b) > 10 for b in label.values()),
                 "the selection no longer shown after the cursor moved")
    j.check(re.search(r"\*\]$", j.windows(r"^Quillpage - ")[0][1]),
            "a document with unsaved typing is marked modified in the title")

    path = j.path("Documents", "cat.qpdoc")
    j.key("ctrl+s")
    j.wait_active(r"^Quillpage$")  # the file dialog, its name box focused
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    j.wait_window(r"^Quillpage - \[cat(\.qpdoc)?\]$")
    # The symbol of "sat" as saved, its qualifiers with it (a reading shown
    # while typing was once kept on the page after the sentence's reading,
    # the one saved, had changed).
    sat = symbol_band(boxes["sat"])
    saved_sat = j.screenshot().crop(sat)
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    for word in ("cat", "sat", "mat"):
        j.check(word in doc, f"the saved document holds '{word}'")

    # Quit through the window manager's close, as a person closes a window.
    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"sure you want to quit", timeout=30)
    j.key("alt+y")
    j.check(j.programs[0].wait_exit(60) == 0, "the program ends cleanly")

    main = start_writing(j)
    j.key("ctrl+o")
    j.wait_active(r"^Quillpage$")  # the file dialog, its name box focused
    j.type(path)
    j.key("Return")
    main = j.wait_window(r"^Quillpage - \[cat(\.qpdoc)?\]$")
    wait_symbols(j, main, ["cat", "sat", "mat"])
    j.shot("reopened")
    j.wait_until(lambda: differing(j.screenshot().crop(sat), saved_sat) < 40,
                 "the reopened document showing the symbol of 'sat' it was saved with",
                 detail=lambda: f"{differing(j.screenshot().crop(sat), saved_sat)} pixels differ")
