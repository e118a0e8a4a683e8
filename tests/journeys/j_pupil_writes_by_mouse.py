"""A pupil who points writes with a grid: a teacher makes a 2x2 grid of
words above the page ("I", "like", "cats", "dogs"), leaves the text cursor
in a cell and the designer in object (arrow) mode, and starts using it
without saving. In use the pupil clicks "I", "like" and "cats": each word
arrives on the page with the symbol its cell shows, and the title marks
the document changed. Typed keys go to the page, never into a cell: the
cells keep their words and symbols. In object mode (F2) clicks on "dogs"
and "I" write them too; the last "I" shows the person its cell shows, not
the letter the words before it would make of it. Quitting asks about the
unsaved document, which is saved from that question; the saved file holds
the sentence, each "I" as the person."""

import re

from journey import Journey, colourful, ink
from designer import (cell_centres, choose_stages, click_phrase, place_grid, stage_bands, title_of,
                      type_into_cells, white_box, words_in)
from quill import file_dialog

WORDS = ["I", "like", "cats", "dogs"]


def grid_in_use(j, x0, w):
    """The stage and the grid's cells once the window shows them for use."""
    found = []

    def settled():
        img = j.screenshot()
        bands = stage_bands(img, x0 + 20)
        grid = white_box(img, (x0 + 5, bands[0][0] + 5, x0 + w - 5, bands[0][1] - 5)) if len(bands) == 1 else None
        found[:] = [bands[0], grid] if grid else []
        return bool(found)
    j.wait_until(settled, "the grid shown for use")
    return found


def page_words(j, page):
    words = [t.strip(".,|").lower() for t in j.read_text(img=j.screenshot(), box=page, scale=3).split()]
    return [t for t in words if t]


def wait_page(j, page, words):
    seen = []

    def shown():
        seen[:] = page_words(j, page)
        return seen[-len(words):] == words
    j.wait_until(shown, f"the page ending in {words}", timeout=30, detail=lambda: f"read: {seen}")


def readings_of_i(doc):
    """For each "I" of the saved sentence, the part of speech of the reading
    it shows: the preferred one of its list, else the first."""
    shown = []
    cml = doc[doc.index("<cmlData>"):doc.index("</cmlData>")]
    for word in re.findall(r"<altlist>.*?</altlist>|<cmap>.*?</cmap>", cml, re.S):
        if "<text>I</text>" not in word:
            continue
        readings = re.findall(r"<calt([^>]*)>(.*?)</calt>", word, re.S) or [("", word)]
        chosen = next((r for a, r in readings if 'preferred="true"' in a), readings[0][1])
        pos = re.search(r'pos="([^"]*)"', chosen)
        shown.append(pos.group(1) if pos else "")
    return shown


with Journey("pupil_writes_by_mouse") as j:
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
    j.key("F2")  # text mode: the words typed into the cells
    centres = [c for row in cell_centres(box) for c in row]
    type_into_cells(j, centres, WORDS)
    j.wait_until(lambda: all(x in words_in(j, box) for x in WORDS[1:]), "the words in the cells", timeout=60)
    # The text cursor stays in "dogs"; the designer goes back to object mode
    # and the teacher starts using the grid without saving it.
    j.key("F2")
    j.shot("designed")
    j.key("alt+o")
    click_phrase(j, "Exit Designer")
    j.wait_text(r"save this environment before running it", timeout=30)
    j.key("alt+u")  # Use without saving
    top, box = grid_in_use(j, x0, w)
    cells = [c for row in cell_centres(box) for c in row]
    page = (x0 + 5, top[1] + 20, min(x0 + w, 1600) - 5, min(wy + wh, 1000) - 10)
    j.check("*" not in title_of(j, r"^Quillpage - "), "a new document in use is not marked changed")
    # The page below the stage is small: zoomed in twice (View > Zoom), the
    # words written on it can be read.
    for _ in range(2):
        j.key("alt+v")
        j.key("z")  # &Zoom
        j.key("i")  # Zoom &in
    j.shot("ready for use")
    j.log(f"page {page}, window {(x0, wy, w, wh)}")

    # Clicks on the cells write the sentence, each word with its symbol.
    # "I" alone reads badly: its picture is looked for, the person the cell
    # shows (a letter "I" would be black on white).
    j.click(*cells[0])
    j.wait_until(lambda: colourful(j.screenshot(), page) > 10, "a coloured picture on the page")
    j.click(*cells[1])
    wait_page(j, page, ["like"])
    j.click(*cells[2])
    wait_page(j, page, ["like", "cats"])
    j.shot("written by clicks")
    j.wait_until(lambda: "*" in title_of(j, r"^Quillpage - "), "the title marking the document changed",
                 detail=lambda: f"title: {title_of(j, r'^Quillpage - ')!r}")

    # Keys go to the page: the cells keep their words and symbols.
    j.type(" and")
    wait_page(j, page, ["like", "cats", "and"])
    cells_read = words_in(j, box)
    j.check(all(x in cells_read for x in WORDS[1:]) and not any("and" in x for x in cells_read),
            f"the cells still read {WORDS[1:]} (read: {cells_read})")
    cx, cy = cells[2]
    j.check(colourful(j.screenshot(), (cx - 50, cy - 50, cx + 50, cy)) > 100, "the cat is still in its cell")
    j.shot("typed on the page")

    # Object mode (F2): clicks still write, here "dogs" and "I".
    j.key("F2")
    j.click(*cells[3])
    wait_page(j, page, ["cats", "and", "dogs"])
    j.click(*cells[0])
    j.shot("written in object mode")

    # Each "I" shows the person its cell shows, also where the words before
    # it would make a letter of it: the picture before "like", and the one
    # after "dogs" (once it is drawn; a letter "I" is black on white).
    boxes = []

    def last_picture_drawn():
        seen = {t.strip(".,|").lower(): b for t, b in j.words_on_screen(box=page, scale=3)}
        if "like" not in seen or "dogs" not in seen:
            return False
        lx0, ly0, _, _ = seen["like"]
        _, dy0, dx1, _ = seen["dogs"]
        boxes[:] = [(max(page[0], lx0 - 130), ly0 - 120, lx0 - 4, ly0 - 4), (dx1 + 40, dy0 - 120, dx1 + 170, dy0 - 4)]
        return ink(j.screenshot(), boxes[1]) > 100
    j.wait_until(last_picture_drawn, "a picture after 'dogs'")
    img = j.screenshot()
    j.shot("both I")
    for name, picture in zip(("before 'like'", "after 'dogs'"), boxes):
        j.check(colourful(img, picture) > 10, f"the picture of 'I' {name} is the coloured person "
                                              f"({colourful(img, picture)} coloured pixels)")

    # Quitting asks about the unsaved document; saved from that question.
    j.key("alt+F4")
    j.wait_text(r"unsaved changes", timeout=30)
    j.shot("asked to save")
    j.key("Return")  # Save
    path = j.path("Documents", "pets.qpdoc")
    file_dialog(j, path)
    j.wait_file(path)
    j.check(j.programs[0].wait_exit(60) == 0, "the program ends once the document is saved")
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    for word in ("I", "like", "cats", "and", "dogs"):
        j.check(f"<text>{word}</text>" in doc, f"the saved document holds '{word}'")
    j.check(readings_of_i(doc) == ["PRONPERS", "PRONPERS"],
            f"both 'I's are saved as the person (readings: {readings_of_i(doc)})")
