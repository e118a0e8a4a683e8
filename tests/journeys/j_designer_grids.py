"""A teacher names and adds grids and gives cells their actions. With the
text cursor in the word "bread" of a cell, the grid is named "Food" in
the Grids panel: the keys go to the name, the cell still reads "bread";
a letter typed into "milk" and taken back with Ctrl+Z leaves "milk" as it
was, in its own size. "Add grid" from the grid's menu, with the cursor in
the cell "no", makes a grid of empty cells. The cell-action editor offers
"Save current environment" among its saving and loading actions, and its
up, down and remove buttons show pictures. The first "Save environment"
opens in the user's own documents folder, and the next file dialog opens
where the last one saved. A damaged environment is refused with the
program's own sentence, no developer's text; the Window menu lists only
the windows that are open."""

import os
import re

from journey import Journey, colour_count, ink
from designer import (cell_centres, choose_stages, click_phrase, place_grid, stage_bands, title_of,
                      type_into_cells, white_box, words_in)
from quill import file_dialog

WORDS = ["bread", "milk", "yes", "no"]
HIGHLIGHT = (48, 140, 198)  # a menu's highlighted entry


def word_box(j, box, word):
    """Where a word is read inside a box of the screen, or None."""
    for t, b in j.words_on_screen(box=box, scale=3):
        if t.strip(".,|").lower() == word:
            return b
    return None


def icon_rows(img, box):
    """The runs of rows (at least three rows tall) holding picture strokes:
    pixels darker than the light grey of buttons and their frames."""
    x0, y0, x1, y1 = box
    px = img.load()
    rows = [sum(1 for x in range(x0, x1) if max(px[x, y]) < 190) >= 2 for y in range(y0, y1)]
    runs, start = [], None
    for i, on in enumerate(rows + [False]):
        if on and start is None:
            start = i
        elif not on and start is not None:
            if i - start >= 3:
                runs.append((y0 + start, y0 + i - 1))
            start = None
    return runs


def dialog_folder(j, wid):
    """The folder a file dialog shows: the text of its "Look in" line."""
    return " ".join(t for t, _ in j.words_on_screen(wid=wid) if "/" in t)


with Journey("designer_grids") as j:
    j.start("quillpage", "nolauncher")
    choose_stages(j, ["Top"])
    main = j.wait_window(r"^Quillpage - \[Untitled environment 1")
    x0, wy, w, wh = j.geometry(main)
    bands = []

    def one_stage():
        bands[:] = stage_bands(j.screenshot(), x0 + 20)
        return len(bands) == 1
    j.wait_until(one_stage, "one stage")
    box = place_grid(j, main, bands[0])
    j.key("F2")  # text mode
    cells = [c for row in cell_centres(box) for c in row]
    type_into_cells(j, cells, WORDS)
    j.wait_until(lambda: all(x in words_in(j, box) for x in ("bread", "milk", "yes")), "the words in the cells",
                 timeout=60)
    # The text cursor inside "bread" (between its letters).
    bread = word_box(j, box, "bread")
    j.check(bread is not None, "'bread' is read in its cell")
    j.click((bread[0] + bread[2]) // 2, (bread[1] + bread[3]) // 2)

    # The Grids panel: its name field takes the keys.
    j.key("alt+v")
    click_phrase(j, "Grid viewer")
    x, y = j.find_text(r"^Home$", timeout=30)
    panel = (x - 150, y - 200, x + 200, y + 40)
    j.click(x, y)
    j.type("Food")
    j.key("Return")
    # The name is shown selected (light letters on the highlight, which
    # reads badly): the saved file tells it below.
    read = words_in(j, box)
    j.check("bread" in read and not any("food" in t.lower() for t in read),
            f"the cell still reads 'bread' (the cells read {read})")
    j.shot("named in the panel")

    # A letter typed into "milk" and taken back: "milk" as it was.
    milk = word_box(j, box, "milk")
    j.click(milk[2] - 1, (milk[1] + milk[3]) // 2)
    j.type("s")
    j.wait_until(lambda: word_box(j, box, "milks") is not None, "'milks' in its cell")
    j.key("ctrl+z")
    after = []

    def milk_again():
        after[:] = [word_box(j, box, "milk")]
        return after[0] is not None
    j.wait_until(milk_again, "'milk' again after Ctrl+Z")
    j.check(abs((after[0][3] - after[0][1]) - (milk[3] - milk[1])) <= 2
            and abs((after[0][2] - after[0][0]) - (milk[2] - milk[0])) <= 3,
            f"'milk' is back in its own size (before {milk}, after {after[0]})")
    j.shot("undone")

    # "Add grid" from the grid's menu (object mode) with the cursor in "no".
    no = word_box(j, box, "no")
    j.click(no[2] - 1, (no[1] + no[3]) // 2)
    j.key("F2")  # object mode
    j.click(*cells[0], button=3)
    click_phrase(j, "Add grid")
    j.wait_until(lambda: not any(x in words_in(j, box) for x in WORDS), "the new grid shown in the stack")
    j.check(not [t for t in words_in(j, box) if t], f"the new grid's cells are empty (read {words_in(j, box)})")
    j.shot("grid added")

    # The cell-action editor (from a cell's menu): "Save current
    # environment" among the saving and loading actions; pictures on its
    # up, down and remove buttons.
    # (Adding the grid left text mode on: object mode again, the grid
    # selected with a click, then the cell with another.)
    j.key("F2")
    j.click(*cells[0])
    j.click(*cells[0])
    j.click(*cells[0], button=3)
    x, y = j.find_text(r"^actions$")
    j.click(x, y)
    editor = j.wait_window(r"^Edit cell actions$")
    if "more" in [t for t, _ in j.words_on_screen(editor)]:
        j.click(*j.find_text(r"^more$", wid=editor))
    x, y = j.find_text(r"^Saving$", wid=editor, flags=0)
    j.click(x, y)
    j.key("Right")
    j.wait_text(r"save\s+current\s+environ", wid=editor)
    j.shot("saving and loading actions")
    # The up, down and remove buttons stand in a column right of the cell's
    # actions: each shows a picture (strokes darker than the buttons' frames),
    # none is a blank square.
    ex, ey, ew, eh = j.geometry(editor)
    strip = (ex + ew - 30, ey - 20, ex + ew - 14, ey + 120)
    pictures = icon_rows(j.screenshot(), strip)
    j.check(len(pictures) >= 3, f"three buttons with pictures beside the cell's actions (rows of strokes: {pictures})")
    j.key("Escape")
    j.wait_no_window(r"^Edit cell actions$")

    # The first save of the environment opens in the user's own documents:
    # a name typed alone lands there, not in the folder every user shares.
    own = j.path("Documents", "Pellix", "Quillpage")
    j.key("alt+f")
    click_phrase(j, "Save environment")
    file_dialog(j, "first")
    first = os.path.join(own, "first.qpe")
    j.wait_file(first)
    j.wait_window(r"^Quillpage - \[first(\.qpe)?\]")
    j.check(not os.path.exists(j.path("shared", "Documents", "Pellix", "Quillpage", "first.qpe")),
            "the environment is not saved into the folder every user shares")
    # Saved once into a class's folder, the next dialog opens there.
    folder = os.path.join(own, "Class 3")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "kitchen.qpe")
    j.key("alt+f")
    click_phrase(j, "Save environment as...")
    file_dialog(j, path)
    j.wait_file(path)
    j.wait_window(r"^Quillpage - \[kitchen(\.qpe)?\]")
    saved = j.zip_entry(path, "doc.xml").decode("utf-8")
    j.check("Food" in saved, "the saved environment names the first grid 'Food'")
    j.check("breFood" not in saved and "<text>bread</text>" in saved, "the saved cell reads 'bread'")
    j.key("alt+f")
    click_phrase(j, "Save environment as...")
    file_dialog(j, "kitchen copy")
    j.wait_file(os.path.join(folder, "kitchen copy.qpe"))
    j.wait_window(r"^Quillpage - \[kitchen copy(\.qpe)?\]")
    j.shot("saved where the last one was")
    j.key("alt+f")
    click_phrase(j, "Open environment...")
    j.wait_text(r"Look in|File name", timeout=30)
    # A damaged environment: the program's sentence, no developer's text.
    damaged = os.path.join(folder, "damaged.qpe")
    with open(damaged, "wb") as f:
        f.write(b"PK\x03\x04 not an environment at all")
    j.type(damaged)
    j.key("Return")
    j.wait_text(r"cannot be opened", timeout=60)
    message = j.read_text()
    j.shot("damaged environment")
    j.check(not re.search(r"W[A-Z][A-Za-z]+::|DOM|loadData", message),
            f"the message holds no developer's text (read: {' '.join(message.split())[:300]})")
    j.key("Return")

    # The Window menu lists the windows that are open: the saved one alone
    # (drawn highlighted, as the menu opens on it); any other entry, a stray
    # untitled window, would read plainly below it.
    wx, wy = j.find_text(r"^Window$", box=(0, 10, 900, 40), flags=0)
    j.key("alt+w")
    entries = (wx - 40, wy + 8, wx + 400, wy + 200)
    j.wait_until(lambda: colour_count(j.screenshot(), HIGHLIGHT, box=entries) > 200, "the Window menu open")
    listed = j.read_text(box=entries, scale=3)
    j.shot("window menu")
    j.check("Untitled" not in listed and "first" not in listed,
            f"no other window in the Window menu (read: {listed!r})")
    j.key("Escape")
