"""Switch access: an environment with a 2x2 grid of words above the page,
and behind it a second grid that the cell "dogs" links to, used by switch
alone. With one switch the highlight steps from cell to cell by itself, at
the rate set in the switch options and in the colour set there, and the
switch sends the highlighted word to the page; with two switches one key
steps the highlight in the scan order chosen (each of the four) and the
other sends the word. The sentence written by switch alone is on the page;
"dogs" (made a link) brings up the second grid and its "back" cell (with
its picture) the first one again; the document saved is the recent
document in a fresh start of the program, and opened from there (the
pointer on "Recent documents", then Right and Return) shows the sentence
with its symbols."""

import os
import time

from journey import TIME_SCALE, Journey, colour_count, largest_rect_of
from designer import cell_centres, choose_stages, click_phrase, place_grid, stage_bands, tools_entry, \
    type_into_cells, white_box, words_in
from quill import start_writing, wait_symbols

WORDS = ["We", "like", "cats", "dogs"]
# The switch keys a new user has: Down steps the scan, Up selects.
SCAN, SELECT = "Down", "Up"
MAGENTA = (255, 0, 255)
# The colour of a cell that links to another grid.
BACK_GREEN = (0, 255, 127)


def tint(colour, strength=0.2, under=(255, 255, 255)):
    """The colour a highlighted cell's background is painted: the highlight
    colour laid thinly over it."""
    return tuple(round(u + (c - u) * strength) for c, u in zip(colour, under))


def cell_boxes(box):
    """The inner part of each cell (row by row), away from its border."""
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) // 2, (y1 - y0) // 2
    return [(x0 + c * w + 12, y0 + r * h + 12, x0 + (c + 1) * w - 12, y0 + (r + 1) * h - 12)
            for r in range(2) for c in range(2)]


def lit(img, boxes, colour):
    """The cells (indexes) painted in the highlight colour, over white
    cells or the green one that leads back."""
    wants = [tint(colour), tint(colour, under=BACK_GREEN)]
    px = img.load()
    out = []
    for i, (x0, y0, x1, y1) in enumerate(boxes):
        n = 0
        for y in range(y0, y1, 4):
            for x in range(x0, x1, 4):
                p = px[x, y]
                if any(abs(p[0] - w[0]) + abs(p[1] - w[1]) + abs(p[2] - w[2]) <= 12 for w in wants):
                    n += 1
        if n > 100:
            out.append(i)
    return out


def step_to(j, boxes, cells, presses=8):
    """With two switches: presses the scan key until the highlight is on
    the cells, waiting after each press for it to move."""
    seen = []

    def settled():
        seen[:] = lit(j.screenshot(), boxes, MAGENTA)
        return bool(seen)
    j.wait_until(settled, "the highlight in the scan colour", timeout=20)
    for _ in range(presses):
        if seen == cells:
            return
        before = list(seen)
        j.key(SCAN)
        j.wait_until(lambda: settled() and seen != before, "the highlight moved by the scan key", timeout=20,
                     detail=lambda: f"lit: {seen}")
    j.check(seen == cells, f"the highlight reaches the cells {cells} (lit: {seen})")


def wait_lit(j, boxes, cells, colour=MAGENTA, timeout=20):
    seen = []

    def shown():
        seen[:] = lit(j.screenshot(), boxes, colour)
        return seen == cells
    j.wait_until(shown, f"the highlight on the cells {cells}", timeout=timeout, detail=lambda: f"lit: {seen}")


def switch_options(j, choices, rate=None):
    """Opens Tools > Accessibility > Switch options..., clicks each choice
    (a label of the dialog), sets the scan rate when given, and confirms."""
    tools_entry(j, "Accessibility", "a", 0)  # Switch options...
    dialog = j.wait_window(r"^Switch Options$")
    for label in choices:
        click_phrase(j, label, wid=dialog)
    if rate is not None:
        x, y = j.find_text(r"^\(seconds\):$", wid=dialog)
        j.click(x + 80, y, repeat=3)  # the box beside the label, its text chosen
        j.key("ctrl+a")
        j.type(str(rate))
    j.shot("switch options")
    j.key("Return")  # Ok
    j.wait_no_window(r"^Switch Options$")


def switch_access(j, on):
    """Turns switch access on or off from Tools > Accessibility, its third
    entry ("Switch access", then "Switch is on" or "Switch is off"), which
    toggles it; the journey turns it on and off in turn."""
    tools_entry(j, "Accessibility", "a", 2)
    j.log(f"switch access {'on' if on else 'off'}")


def second_grid_shown(j, box):
    """A cell with a link is green: the second grid's first cell (back), the
    first grid's last (dogs)."""
    img, cell = j.screenshot(), cell_boxes(box)[0]
    return any(colour_count(img, green, box=cell) > 300 for green in (BACK_GREEN, tint(MAGENTA, under=BACK_GREEN)))


def wait_back_picture(j, box):
    """Waits for the picture of the back cell (the second grid's first): dark
    lines in the cell's upper part, above its word."""
    x0, y0, x1, y1 = cell_boxes(box)[0]
    top = (x0, y0, x1, y0 + (y1 - y0) // 2)
    dark = []

    def drawn():
        img = j.screenshot().crop(top)
        dark[:] = [sum(1 for p in img.getdata() if max(p) < 100)]
        return dark[0] > 40
    j.wait_until(drawn, "a picture in the back cell", timeout=30, detail=lambda: f"dark pixels: {dark}")


def wait_grid(j, box, second):
    j.wait_until(lambda: second_grid_shown(j, box) == second,
                 "the second grid shown" if second else "the first grid shown", timeout=30)


def word_in_cell(j, cell, word):
    """Waits for the word read in the cell (the whole cell, its edge left
    out: the word stands at its bottom)."""
    x0, y0, x1, y1 = cell
    seen = []

    def shown():
        # Quotes the reader sometimes sees at the edge of the word.
        seen[:] = [w.lower().strip("\u201c\u201d\"'") for w in words_in(j, (x0 - 8, y0 - 8, x1 + 8, y1 + 8))]
        return any(w.startswith(word) for w in seen)
    j.wait_until(shown, f"'{word}' in the cell", timeout=30, detail=lambda: f"read: {seen}")


def page_words(j, page, scale=2, img=None):
    if img is None:
        img = j.screenshot()
    return [w.strip(".,|").lower() for w in j.read_text(img=img, box=page, scale=scale).split()]


def page_readings(j, page):
    """The words read on the page at a few scales, over the whole area and
    over the white sheet alone: the sheet is small here (below the stage),
    and its words are near the least that can be read."""
    img = j.screenshot()
    boxes = [page]
    sheet = largest_rect_of(img.crop(page), (255, 255, 255))
    if sheet:
        boxes.append((page[0] + sheet[0], page[1] + sheet[1], page[0] + sheet[2], page[1] + sheet[3]))
    for box in boxes:
        for scale in (2, 3, 4):
            yield page_words(j, box, scale, img)


def wait_page(j, page, words):
    seen = []

    def shown():
        seen[:] = []
        for reading in page_readings(j, page):
            seen.append(reading)
            if reading[-len(words):] == words:
                return True
        return False
    j.wait_until(shown, f"the page ending in {words}", timeout=30, detail=lambda: f"read: {seen}")


with Journey("switch_access") as j:
    # An environment to use: a 2x2 grid of words in a stage above the page.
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
    box = place_grid(j, main, top)
    j.key("F2")
    centres = [c for row in cell_centres(box) for c in row]
    type_into_cells(j, centres, WORDS)
    # A second grid behind this one, linked from "dogs": a Ctrl+double-click
    # on the cell makes it, its first cell leading back; a word in its
    # second cell. A double-click on the back cell follows its link.
    j.click(*centres[3], repeat=2, hold="ctrl")
    wait_grid(j, box, True)
    wait_back_picture(j, box)
    j.click(*centres[1])
    j.type("run")
    word_in_cell(j, cell_boxes(box)[1], "run")
    j.shot("second grid")
    j.click(*centres[0], repeat=2)
    wait_grid(j, box, False)
    word_in_cell(j, cell_boxes(box)[1], "like")
    # Leaving the designer: Tools > Exit Designer (the tool bar's button
    # shows a picture).
    j.key("alt+o")
    click_phrase(j, "Exit Designer")
    # Never saved: asked to save it before using it.
    j.wait_text(r"save this environment before running it", timeout=30)
    j.shot("asked to save")
    j.key("alt+u")  # Use without saving
    # Out of design the window loses the designer's tool bar and the side
    # panel: the stage and its grid move.
    moved = []

    def settled():
        img = j.screenshot()
        found = stage_bands(img, x0 + 20)
        grid = white_box(img, (x0 + 5, found[0][0] + 5, x0 + w - 5, found[0][1] - 5)) if len(found) == 1 else None
        moved[:] = [found[0], grid] if grid else []
        return grid is not None and found[0][0] < top[0] and grid[0] != box[0]
    j.wait_until(settled, "the grid shown for use")
    top, box = moved
    boxes = cell_boxes(box)
    # The page below the stage is small: zoomed in twice (View > Zoom), the
    # words written on it can be read.
    for _ in range(2):
        j.key("alt+v")
        j.key("z")  # &Zoom
        j.key("i")  # Zoom &in
    page = (x0 + 5, top[1] + 20, x0 + w - 5, wy + wh - 10)
    j.shot("ready for use")

    # One switch: the highlight steps by itself at the rate set, in the
    # colour set; the switch sends the word highlighted.
    rate = 1.5
    switch_options(j, ["One switch", "Enable"], rate=rate)  # auditory scanning off
    switch_access(j, True)
    steps = []
    last = None
    bound = time.time() + 60 * TIME_SCALE
    while len(steps) < 6 and time.time() < bound:
        img = j.screenshot()
        now = lit(img, boxes, MAGENTA)
        if len(now) == 1 and now != last:
            steps.append((time.time(), now[0], img))
            last = now
    # Kept once the steps are seen: saving takes time a step may need.
    for n, (_, cell, img) in enumerate(steps, 1):
        img.save(os.path.join(j.out, f"one-switch-step-{n}-cell-{cell}.png"))
    order = [s[1] for s in steps]
    j.log(f"one switch: {[(round(t - steps[0][0], 2), c) for t, c, _ in steps]}")
    j.check(len(steps) == 6, f"the highlight moved by itself six times (seen: {order})")
    # Round the cells in order; on a loaded machine a screenshot may come
    # too late for one step, never for two.
    advances = [(b - a) % 4 for a, b in zip(order, order[1:])]
    j.check(all(a in (1, 2) for a in advances) and advances.count(2) <= 1,
            f"the highlight goes round the cells one by one (seen: {order})")
    # Each step is seen a little late (a screenshot at a time): the time of
    # all the steps together tells the rate.
    each = (steps[-1][0] - steps[0][0]) / sum(advances)
    j.check(rate * 0.8 < each < rate * 2 * TIME_SCALE,
            f"the highlight moves every {rate} s (every {each:.2f} s here)")

    # The switch pressed while "We" is lit sends it to the page. A person
    # who needs longer to press sets a slower rate: at 1.5 s a loaded
    # machine's screenshot of "We" lit may come when the step is nearly
    # over, and the press then lands on the next word.
    switch_access(j, False)
    slow = 8
    switch_options(j, [], rate=slow)
    switch_access(j, True)
    wait_lit(j, boxes, [0], timeout=5 * slow)
    j.key(SELECT)
    wait_page(j, page, ["we"])
    j.shot("one switch wrote")
    switch_access(j, False)

    # Two switches: each scan order, stepped by one key.
    orders = [
        ("Horizontal scan", [[0], [1], [2], [3]]),
        ("Vertical scan", [[0], [2], [1], [3]]),
        ("Row/Column scan", [[0, 1], [2, 3]]),
        ("Column/Row scan", [[0, 2], [1, 3]]),
    ]
    for mode, expected in orders:
        switch_options(j, ["Two switches", mode])
        switch_access(j, True)
        wait_lit(j, boxes, expected[0])
        for cells in expected[1:]:
            j.key(SCAN)
            wait_lit(j, boxes, cells)
        j.shot(f"two switches {mode.replace('/', ' ')}")
        switch_access(j, False)

    # Two switches, the sentence written: "like" and "cats" after "We".
    switch_options(j, ["Horizontal scan"])
    switch_access(j, True)
    written = ["we"]
    for index in (1, 2):
        step_to(j, boxes, [index])
        j.key(SELECT)
        written.append(WORDS[index])
        wait_page(j, page, written)
    j.shot("sentence written")

    # "dogs", now a link, brings up the second grid, where the scan goes
    # on; its back cell brings the first grid back. Links write nothing.
    step_to(j, boxes, [3])
    j.key(SELECT)
    wait_grid(j, box, True)
    word_in_cell(j, boxes[1], "run")
    wait_back_picture(j, box)
    step_to(j, boxes, [0])
    j.shot("second grid in use")
    j.key(SELECT)
    wait_grid(j, box, False)
    word_in_cell(j, boxes[1], "like")
    wait_page(j, page, written)
    j.shot("first grid again")
    switch_access(j, False)

    # Saved, the document holds the sentence.
    path = j.path("Documents", "written.qpdoc")
    j.key("ctrl+s")
    j.wait_active(r"^Quillpage$")  # the file dialog, its name box focused
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    doc = j.zip_entry(path, "doc.xml").decode("utf-8")
    for word in WORDS[:3]:
        j.check(f"<text>{word}</text>" in doc, f"the saved document holds '{word}'")
    j.shot("saved")

    # Opened in a fresh start of the program: the sentence with its symbols.
    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"sure you want to quit", timeout=30)
    j.key("alt+y")
    j.check(j.programs[0].wait_exit(60) == 0, "the program ends cleanly")
    _, main = start_writing(j)
    # The saved document is the recent document of the File menu, the
    # entry beside "Recent documents".
    j.key("alt+f")
    x, y = j.find_text(r"^Recent$")
    beside = (x + 260, y - 8, x + 420, y + 8)
    before = list(j.screenshot().crop(beside).getdata())
    click_phrase(j, "Recent documents")
    # The submenu (its file) drawn beside the entry.
    j.wait_until(lambda: sum(a != b for a, b in zip(before, j.screenshot().crop(beside).getdata())) > 200,
                 "the recent documents shown")
    j.shot("recent documents")
    # The submenu opened by the pointer: Right steps onto its newest file.
    j.key("Right")
    j.key("Return")
    main = j.wait_window(r"^Quillpage - \[written(\.qpdoc)?\]$")
    wait_symbols(j, main, [w.lower() for w in WORDS[:3]])
    j.shot("reopened")
