"""Designing an environment: in the Environment Designer a stage at the top
and one at the bottom, the design tool bars showing pictures; a 2x2 grid
placed in the top stage, a word typed into each cell (each shown with its
symbol), more actions given to a cell in the cell-action editor, a tray in
the bottom stage, duplicated (Ctrl+D) and nudged with the arrow keys, each
taken back with Ctrl+Z; saved, closed and opened again: the stages, the
grid with its words and the tray are on the screen again, and the saved
file holds them with the cells' actions."""

import re

from journey import Journey
from designer import (cell_centres, choose_stages, click_phrase, edit_cell_actions, place_grid,
                      place_tray, stage_bands, type_into_cells, white_box, words_in)

WORDS = ["I", "like", "cats", "dogs"]


def wait_stages(j, main, count):
    """Waits for count stage bands down the left of the window."""
    x0, _, _, _ = j.geometry(main)
    bands = []

    def shown():
        bands[:] = stage_bands(j.screenshot(), x0 + 20)
        return len(bands) == count
    j.wait_until(shown, f"{count} stages", timeout=30, detail=lambda: f"bands: {bands}")
    return bands


def near_box(a, b, tolerance=8):
    """Two boxes read on the screen that are one place (a selection's
    handles may add a few pixels)."""
    return a is not None and b is not None and all(abs(p - q) <= tolerance for p, q in zip(a, b))


def wait_cell_words(j, box, words):
    seen = []

    def shown():
        seen[:] = words_in(j, box)
        return all(w in seen for w in words)
    j.wait_until(shown, f"the words {words} in the grid's cells", timeout=60,
                 detail=lambda: f"read: {seen}")


with Journey("design_environment") as j:
    j.start("quillpage", "nolauncher")
    j.wait_window(r"^Environment Designer$", timeout=60)
    j.shot("designer")
    choose_stages(j, ["Top", "Bottom"])
    main = j.wait_window(r"^Quillpage - \[Untitled environment 1")
    top, bottom = wait_stages(j, main, 2)
    _, wy, _, wh = j.geometry(main)
    j.check(top[0] < wy + 150, "the first stage lies along the top of the window")
    j.check(bottom[1] > wy + wh - 60, "the second stage lies along the bottom of the window")
    j.shot("stages")
    # The design tool bars (between the menu bar and the top stage) show
    # their buttons' pictures, not their names.
    x0, y0, w, _ = j.geometry(main)
    bars = (x0, y0 + 24, x0 + w, top[0] - 2)
    names = [t.lower() for t, _ in j.words_on_screen(box=bars)]
    shown = [n for n in ("grid", "tray", "stage", "merge", "split", "tidy", "expand", "button", "order")
             if any(n in t for t in names)]
    j.check(not shown, f"the design tool bars show pictures, not the names {shown} (read: {names})")

    box = place_grid(j, main, top)
    j.check(top[0] <= box[1] and box[3] <= top[1], "the new grid lies inside the top stage")
    j.shot("grid placed")

    tray = place_tray(j, main, bottom)
    j.check(bottom[0] <= tray[1] and tray[3] <= bottom[1], "the new tray lies inside the bottom stage")
    j.shot("tray placed")

    # The tray selected with a click (object mode), duplicated with Ctrl+D:
    # the copy stands beside it, a little lower and to the right; Ctrl+Z
    # takes it away. The arrow keys nudge the tray; Ctrl+Z puts it back.
    band = (x0 + 5, bottom[0] + 5, x0 + w * 3 // 4, bottom[1] - 5)
    j.click((tray[0] + tray[2]) // 2, (tray[1] + tray[3]) // 2)
    j.key("ctrl+d")
    j.wait_until(lambda: (white_box(j.screenshot(), band) or tray)[2] > tray[2] + 10,
                 "a copy of the tray beside it", detail=lambda: f"white {white_box(j.screenshot(), band)}, "
                                                                 f"tray {tray}")
    j.shot("tray duplicated")
    j.key("ctrl+z")
    j.wait_until(lambda: near_box(white_box(j.screenshot(), band), tray), "the copy gone again",
                 detail=lambda: f"white {white_box(j.screenshot(), band)}, tray {tray}")
    j.click((tray[0] + tray[2]) // 2, (tray[1] + tray[3]) // 2)
    j.key(*["Right"] * 6)
    j.wait_until(lambda: (white_box(j.screenshot(), band) or tray)[0] >= tray[0] + 10,
                 "the tray nudged to the right", detail=lambda: f"white {white_box(j.screenshot(), band)}, "
                                                                f"tray {tray}")
    j.shot("tray nudged")
    j.key("ctrl+z")
    j.wait_until(lambda: near_box(white_box(j.screenshot(), band), tray), "the tray back in its place",
                 detail=lambda: f"white {white_box(j.screenshot(), band)}, tray {tray}")

    # Text mode: a click in a cell puts the typing there.
    j.key("F2")
    centres = [c for row in cell_centres(box) for c in row]
    type_into_cells(j, centres, WORDS)
    # The one-letter word is left to the saved file: it reads badly.
    wait_cell_words(j, box, WORDS[1:])
    j.shot("words in the cells")

    # Object mode: a click on a cell selects the grid, the next one a cell,
    # whose menu opens the cell-action editor.
    j.key("F2")
    j.click(*centres[0])
    edit_cell_actions(j, centres[1], [(None, "Speak sentence")])
    edit_cell_actions(j, centres[2], [("Text", "new sentence")])
    edit_cell_actions(j, centres[3], [("Text", "new paragraph"), ("Saving", "save document as")])

    path = j.path("Documents", "animals.qpe")
    j.key("alt+f")
    click_phrase(j, "Save environment")
    j.wait_active(r"^Quillpage$")  # the file dialog, its name box focused
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    j.wait_window(r"^Quillpage - \[animals(\.qpe)?\]$")
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    j.check(len(re.findall(r'BorderPosition="\d"', doc)) == 2, "the saved environment holds two stages")
    j.check(doc.count('type="WTray"') == 1, "the saved environment holds the tray")
    j.check(doc.count('type="WGrid"') == 1 and doc.count('type="WGridCell"') == 4,
            "the saved environment holds the grid and its four cells")
    for word in WORDS:
        j.check(f"<text>{word}</text>" in doc, f"the saved environment holds the word '{word}'")
    for action in ("WSendCellContentsCommand", "WSpeakSentenceCommand", "WNewSentenceCommand",
                   "WNewParagraphCommand", "WSaveDocumentAsCommand"):
        j.check(action in doc, f"the saved environment holds the cell action {action}")
    j.check("homeStackable=" in doc, "the saved environment names its home grid")

    # Closed, and opened again from the File menu.
    j.key("ctrl+w")
    j.wait_no_window(r"^Quillpage - \[animals")
    j.key("alt+f")
    click_phrase(j, "Open environment...")
    # The window left without a document is titled "Quillpage" too: the
    # path is typed once the dialog, not the window, takes the keys.
    j.wait_active(r"^Quillpage$", other_than=main)
    j.type(path)
    j.key("Return")
    main = j.wait_window(r"^Quillpage - \[animals(\.qpe)?\]$")
    top, bottom = wait_stages(j, main, 2)
    x0, _, w, _ = j.geometry(main)
    again = white_box(j.screenshot(), (x0 + 5, top[0] + 5, x0 + w * 3 // 4, top[1] - 5))
    j.check(again is not None, "the grid is on the top stage again")
    wait_cell_words(j, again, WORDS[1:])
    j.check(white_box(j.screenshot(), (x0 + 5, bottom[0] + 5, x0 + w * 3 // 4, bottom[1] - 5)) is not None,
            "the tray is on the bottom stage again")
    j.shot("reopened")
