"""The pupil's day. A teacher builds a 3x3 grid of words in a stage above
the page, its last cell ("more") leading to a second grid whose first cell
leads back, and saves the environment. The program is started again and
the environment opened from the File menu. The pupil writes "I like cats"
with mouse clicks, then (after a stray F2 into object mode) "and dogs" by
one-switch scanning at 0.5 s a step, each word chosen with a quick tap of
the switch; "more" brings the second grid, where "too" is chosen, and its
back cell brings the first grid again. The title marks the document changed; it is saved, and the saved
document holds the sentence with the symbols the cells show (the reading
each cell shows is the reading each word has in the document)."""

import os
import re
import time

from journey import TIME_SCALE, Journey, colour_count
from designer import (choose_stages, click_phrase, place_grid, stage_bands, title_of, tools_entry, type_into_cells,
                      white_box, words_in)
from quill import file_dialog, start_writing

GRID = ["I", "like", "cats", "and", "dogs", "we", "see", "a", "more"]
SECOND = ["too"]  # after the back cell
SELECT = "Up"  # the select switch a new user has
MAGENTA = (255, 0, 255)  # the scan colour of the switch options
BACK_GREEN = (0, 255, 127)  # a cell that leads to another grid


def centres(box, n=3):
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) / n, (y1 - y0) / n
    return [(int(x0 + w * (c + 0.5)), int(y0 + h * (r + 0.5))) for r in range(n) for c in range(n)]


def inner_boxes(box, n=3):
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) // n, (y1 - y0) // n
    return [(x0 + c * w + 10, y0 + r * h + 10, x0 + (c + 1) * w - 10, y0 + (r + 1) * h - 10)
            for r in range(n) for c in range(n)]


def tint(colour, strength=0.2, under=(255, 255, 255)):
    return tuple(round(u + (c - u) * strength) for c, u in zip(colour, under))


def lit(img, boxes):
    """The cells painted in the scan colour (over white, or over the green
    of a cell that leads to another grid)."""
    wants = [tint(MAGENTA), tint(MAGENTA, under=BACK_GREEN)]
    px = img.load()
    out = []
    for i, (x0, y0, x1, y1) in enumerate(boxes):
        n = 0
        for y in range(y0, y1, 5):
            for x in range(x0, x1, 5):
                p = px[x, y]
                if any(abs(p[0] - w[0]) + abs(p[1] - w[1]) + abs(p[2] - w[2]) <= 12 for w in wants):
                    n += 1
        if n > 60:
            out.append(i)
    return out


def page_words(j, page):
    words = [t.strip(".,|").lower() for t in j.read_text(img=j.screenshot(), box=page, scale=3).split()]
    return [t for t in words if t]


def wait_page(j, page, words, timeout=30):
    seen = []

    def shown():
        seen[:] = page_words(j, page)
        return seen[-len(words):] == words
    j.wait_until(shown, f"the page ending in {words}", timeout=timeout, detail=lambda: f"read: {seen}")


def tap_when_lit(j, boxes, index, what, page, done, done_what):
    """One switch: waits for the highlight to arrive at the cell and taps
    the switch (a quick press and release), then waits for what the cell
    does (done). The tap follows the arrival seen on the screen at once: a
    highlight already standing there when first seen may be about to move.
    A tap that still came a step late on a loaded machine wrote the next
    cell's word on the page: it is taken back with Ctrl+Z, as a helper
    would, and the cell tried again."""
    for attempt in range(4):
        before = page_words(j, page)
        bound = time.time() + 30 * TIME_SCALE
        seen = []
        while time.time() < bound:
            now = lit(j.screenshot(), boxes)
            arrived = bool(seen) and seen[-1] != now
            if not seen or arrived:
                seen.append(now)
            if now == [index] and arrived:
                break
        j.check(time.time() < bound, f"the highlight reached {what} (lit in turn: {seen[-12:]})")
        j.key(SELECT, delay=0)  # a quick tap: pressed and released at once
        try:
            j.wait_until(done, done_what, timeout=8)
            return
        except AssertionError:
            # Only a word that did arrive (the wrong one) is taken back.
            now = page_words(j, page)
            j.log(f"the tap on {what} missed (read: {now})" + ("" if now == before else "; taken back"))
            if now != before:
                j.key("ctrl+z")
                time.sleep(1)
    raise AssertionError(f"{what} not chosen by the switch")


def page_ends(j, page, words):
    return lambda: page_words(j, page)[-len(words):] == words


def shown_readings(cml, words):
    """The concept each word shows in a piece of saved CML: the preferred
    reading of its list, else the first (a word alone: its own)."""
    out = {}
    for element in re.findall(r"<altlist>.*?</altlist>|<cmap>.*?</cmap>", cml, re.S):
        text = re.search(r"<text>([^<]*)</text>", element)
        if not text or text.group(1) not in words:
            continue
        readings = re.findall(r"<calt([^>]*)>(.*?)</calt>", element, re.S) or [("", element)]
        chosen = next((r for a, r in readings if 'preferred="true"' in a), readings[0][1])
        code = re.search(r'code="([^"]*)"', chosen)
        out.setdefault(text.group(1), []).append(code.group(1) if code else "")
    return out


with Journey("pupils_day") as j:
    # The teacher's grid: 3x3 in a stage above the page.
    j.start("quillpage", "nolauncher")
    choose_stages(j, ["Top"])
    main = j.wait_window(r"^Quillpage - \[Untitled environment 1")
    x0, wy, w, wh = j.geometry(main)
    bands = []

    def one_stage():
        bands[:] = stage_bands(j.screenshot(), x0 + 20)
        return len(bands) == 1
    j.wait_until(one_stage, "one stage")
    top = bands[0]
    j.key("alt+n", "g", "n")  # Environment > Grids > New grid
    dialog = j.wait_window(r"^Create grid$")
    for label in ("Columns", "Rows"):
        x, y = j.find_text(rf"^{label}$", wid=dialog, flags=0)
        j.click(x + 240, y, repeat=3)  # the number box beside the label
        j.key("ctrl+a")
        j.type("3")
    j.shot("three by three")
    j.key("Return")
    j.wait_no_window(r"^Create grid$")
    target = (x0 + w // 3, (top[0] + top[1]) // 2)
    j.move(target[0] - 40, target[1] - 20)
    j.move(*target)
    j.click(*target)
    box = []

    def placed():
        found = white_box(j.screenshot(), (x0 + 5, top[0] + 5, x0 + w * 3 // 4, top[1] - 5))
        box[:] = [found] if found else []
        return found and found[2] - found[0] > 120
    j.wait_until(placed, "the grid drawn on the stage")
    box = box[0]
    cells = centres(box)
    j.key("F2")  # text mode: the words typed into the cells
    type_into_cells(j, cells, GRID)
    j.wait_until(lambda: all(x in words_in(j, box) for x in ("like", "cats", "dogs", "more")),
                 "the words in the cells", timeout=60)
    # "more" leads to a second grid (Ctrl+double-click), whose first cell
    # leads back; "too" in its second cell.
    j.click(*cells[8], repeat=2, hold="ctrl")
    j.wait_until(lambda: colour_count(j.screenshot(), BACK_GREEN, box=inner_boxes(box)[0]) > 200,
                 "the second grid, its first cell leading back")
    j.click(*cells[1])
    j.type(SECOND[0])
    j.wait_until(lambda: "too" in words_in(j, box), "'too' in the second grid")
    j.shot("second grid")
    j.click(*cells[0], repeat=2)  # the back cell followed
    j.wait_until(lambda: "like" in words_in(j, box), "the first grid again")
    path = j.path("Documents", "day.qpe")
    j.key("alt+f")
    click_phrase(j, "Save environment")
    file_dialog(j, path)
    j.wait_file(path)
    j.wait_window(r"^Quillpage - \[day(\.qpe)?\]")
    j.shot("saved by the teacher")
    environment = j.zip_entry(path, "doc.xml").decode("utf-8")
    j.key("alt+F4")
    j.wait_text(r"sure you want to quit", timeout=30)
    j.key("alt+y")
    j.check(j.programs[0].wait_exit(60) == 0, "the program ends cleanly")

    # The pupil: the program again, the environment opened from the File menu.
    _, main = start_writing(j)
    j.key("alt+f")
    click_phrase(j, "Open environment...")
    file_dialog(j, path)
    main = j.wait_window(r"^Quillpage - \[day(\.qpe)?\]", timeout=60)
    x0, wy, w, wh = j.geometry(main)
    found = []

    def ready():
        img = j.screenshot()
        b = stage_bands(img, x0 + 20)
        g = white_box(img, (x0 + 5, b[0][0] + 5, x0 + w - 5, b[0][1] - 5)) if len(b) == 1 else None
        found[:] = [b[0], g] if g else []
        return bool(g) and "like" in words_in(j, g)
    j.wait_until(ready, "the grid ready for use", timeout=60)
    top, box = found
    cells = centres(box)
    boxes = inner_boxes(box)
    page = (x0 + 5, top[1] + 20, min(x0 + w, 1600) - 5, min(wy + wh, 1000) - 10)
    for _ in range(2):  # View > Zoom > Zoom in, twice: the words can be read
        j.key("alt+v")
        j.key("z")
        j.key("i")
    j.shot("opened for use")

    # By mouse: "I like cats".
    for index in (0, 1, 2):
        j.click(*cells[index])
    wait_page(j, page, ["like", "cats"])
    j.shot("written by mouse")

    # One switch at 0.5 s: "and dogs", each a quick tap. A stray F2 first
    # puts the window in object mode, where the text cursor goes: what the
    # switch chooses reaches the page all the same.
    j.key("F2")
    tools_entry(j, "Accessibility", "a", 0)  # Switch options...
    options = j.wait_window(r"^Switch Options$")
    for label in ("One switch", "Enable"):
        click_phrase(j, label, wid=options)
    x, y = j.find_text(r"^\(seconds\):$", wid=options)
    j.click(x + 80, y, repeat=3)
    j.key("ctrl+a")
    j.type("0.5")
    j.key("Return")
    j.wait_no_window(r"^Switch Options$")
    tools_entry(j, "Accessibility", "a", 2)  # Switch access
    tap_when_lit(j, boxes, 3, "'and'", page, page_ends(j, page, ["cats", "and"]), "'and' on the page")
    tap_when_lit(j, boxes, 4, "'dogs'", page, page_ends(j, page, ["cats", "and", "dogs"]), "'dogs' on the page")
    j.shot("written by switch")
    # "more" brings the second grid: its "too", then back.
    tap_when_lit(j, boxes, 8, "'more'", page,
                 lambda: colour_count(j.screenshot(), BACK_GREEN, box=boxes[0]) > 100
                 or colour_count(j.screenshot(), tint(MAGENTA, under=BACK_GREEN), box=boxes[0]) > 100,
                 "the second grid shown")
    tap_when_lit(j, boxes, 1, "'too'", page, page_ends(j, page, ["and", "dogs", "too"]), "'too' on the page")
    j.shot("second grid in use")
    tap_when_lit(j, boxes, 0, "the back cell", page, lambda: "like" in words_in(j, box), "the first grid again")
    j.check(page_words(j, page)[-3:] == ["and", "dogs", "too"], "the page still ends in 'and dogs too'")
    j.shot("first grid again")
    j.check("*" in title_of(j, r"^Quillpage - "), "the title marks the document changed")
    tools_entry(j, "Accessibility", "a", 2)  # Switch is on: off again

    # Saved: the sentence, each word with the reading its cell shows.
    saved = j.path("Documents", "today.qpdoc")
    j.key("ctrl+s")
    file_dialog(j, saved)
    j.wait_file(saved)
    doc = j.zip_entry(saved, "doc.xml").decode("utf-8")
    words = ["I", "like", "cats", "and", "dogs", "too"]
    for word in words:
        j.check(f"<text>{word}</text>" in doc, f"the saved document holds '{word}'")
    in_cells = shown_readings(environment, words)
    in_doc = shown_readings(doc[doc.index("<cmlData>"):], words)
    for word in words:
        j.check(in_doc.get(word, [""])[0] and in_doc.get(word, [""])[0] in in_cells.get(word, []),
                f"'{word}' is saved with the symbol its cell shows (document {in_doc.get(word)}, "
                f"cells {in_cells.get(word)})")
    j.shot("saved by the pupil")
