"""Steps of designing an environment as a person does them, shared by the
journeys that design one and that use one: the Environment Designer's
stages, a grid placed in a stage and words typed into its cells, and where
those are seen on the screen."""

import re

from journey import colour_count

MENU_HIGHLIGHT = (48, 140, 198)  # a menu's highlighted entry

# The colour a new stage is painted in, and the white of a grid's cells.
STAGE = (0, 0, 128)
WHITE = (255, 255, 255)


def near(p, colour, tolerance=30):
    return abs(p[0] - colour[0]) + abs(p[1] - colour[1]) + abs(p[2] - colour[2]) <= tolerance


def runs(values):
    """The runs of True in a list of booleans: (first, last) index pairs."""
    out, start = [], None
    for i, v in enumerate(values + [False]):
        if v and start is None:
            start = i
        elif not v and start is not None:
            out.append((start, i - 1))
            start = None
    return out


def stage_bands(img, x, top=60):
    """The stages a person sees down the column x of the screen: the
    (top, bottom) of each band painted in the stage colour, from the top
    of the screen down (bands under 40 pixels are not stages)."""
    px = img.load()
    column = [y >= top and near(px[x, y], STAGE) for y in range(img.height)]
    return [(a, b) for a, b in runs(column) if b - a >= 40]


def white_box(img, box):
    """The bounding box of the white drawn inside box (a grid's cells on a
    stage): (x0, y0, x1, y1) in screen coordinates, or None."""
    x0, y0, x1, y1 = box
    px = img.load()
    xs, ys = [], []
    for y in range(y0, y1, 3):
        for x in range(x0, x1, 3):
            if near(px[x, y], WHITE, 10):
                xs.append(x)
                ys.append(y)
    if len(xs) < 50:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def cell_centres(box, columns=2, rows=2):
    """The centres of a grid's cells, row by row, from the box its cells
    cover."""
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) / columns, (y1 - y0) / rows
    return [[(int(x0 + w * (c + 0.5)), int(y0 + h * (r + 0.5))) for c in range(columns)]
            for r in range(rows)]


def choose_stages(j, labels):
    """In the Environment Designer (open), ticks the stages named (their
    labels' first words, "Top", "Bottom"...) and continues."""
    designer = j.wait_window(r"^Environment Designer$", timeout=60)
    for label in labels:
        x, y = j.find_text(rf"^{label}$", wid=designer, flags=0)
        j.click(x, y)
    x, y = j.find_text(r"^Continue$", wid=designer)
    j.click(x, y)
    j.wait_no_window(r"^Environment Designer$")


# The design menus' keys for what the tool bars' pictures also make:
# Environment > Grids > New grid, Environment > Trays > New tray.
MENU_KEYS = {"grid": ("alt+n", "g", "n"), "tray": ("alt+n", "t", "n")}


def place_grid(j, main, band):
    """Makes a 2x2 grid with Environment > Grids > New grid, as the grid dialog
    offers it, and places it by a click in the middle of the stage band
    (top, bottom). Returns the box its cells cover on the screen."""
    return place_new(j, main, band, "grid")


def place_tray(j, main, band):
    """Makes a tray with Environment > Trays > New tray, as its dialog offers it,
    and places it in the stage band. Returns the box it covers."""
    return place_new(j, main, band, "tray")


def place_new(j, main, band, what):
    j.key(*MENU_KEYS[what])
    j.wait_window(rf"^Create {what}$")
    j.key("Return")
    j.wait_no_window(rf"^Create {what}$")
    x0, _, w, _ = j.geometry(main)
    top, bottom = band
    target = (x0 + w // 3, (top + bottom) // 2)
    # What was made follows the mouse until a click places it.
    j.move(target[0] - 40, target[1] - 20)
    j.move(*target)
    j.click(*target)
    box = []

    def placed():
        img = j.screenshot()
        found = white_box(img, (x0 + 5, top + 5, x0 + w * 3 // 4, bottom - 5))
        box[:] = [found] if found else []
        return found and found[2] - found[0] > 80 and found[3] - found[1] > 80
    j.wait_until(placed, f"a {what} drawn on the stage", timeout=30)
    return box[0]


def type_into_cells(j, centres, words):
    """In text mode, clicks each cell and types its word."""
    for (x, y), word in zip(centres, words):
        j.click(x, y)
        j.type(word)


def words_in(j, box):
    """The words read inside a box of the screen (a grid's cells)."""
    return [w.strip(".,|") for w in j.read_text(img=j.screenshot(), box=box, scale=3).split()]


def stage_colour_in(img, box):
    return colour_count(img, STAGE, box=box)


def title_of(j, pattern):
    found = j.windows(pattern)
    return found[0][1] if found else ""


def menu_entry(j, menu, entry, wid):
    """Opens a menu of the menu bar by its title and chooses an entry read
    in it (a regular expression for one of the entry's words)."""
    x, y = j.find_text(rf"^{menu}$", wid=wid, flags=0)
    j.click(x, y)
    x, y = j.find_text(entry, flags=re.IGNORECASE)
    j.click(x, y)


def edit_cell_actions(j, cell, additions):
    """In object mode with the grid selected: selects the cell with a click,
    opens "Edit actions for selected cell" from its menu and adds actions:
    each a (category, name) pair, the category's first word in the full
    list of actions, or None for the short list, and the action's name as
    the list shows it (typed to pick it, as a person picks from a list);
    then OK."""
    j.click(*cell)
    j.click(*cell, button=3)
    x, y = j.find_text(r"^actions$")
    j.click(x, y)
    editor = j.wait_window(r"^Edit cell actions$")
    for category, name in additions:
        if category:
            # The full list, unless the editor still shows it.
            if "more" in [t for t, _ in j.words_on_screen(editor)]:
                j.click(*j.find_text(r"^more$", wid=editor))
            # The category chosen and opened (Right opens it, or steps
            # into it when it is open already).
            x, y = j.find_text(rf"^{category}$", wid=editor, flags=0)
            j.click(x, y)
            j.key("Right")
        else:
            j.click(*j.find_text(r"^Backspace$", wid=editor, flags=0))
        j.type(name)
        j.key("alt+a")
    j.shot("cell actions")
    j.key("alt+o")
    j.wait_no_window(r"^Edit cell actions$")


def click_phrase(j, phrase, wid=None, timeout=30, box=None):
    """Clicks the line of words that reads exactly phrase (a menu entry, a
    button): the words of one line, in order, and no other word on it; read
    in a window, or a box of the screen, or the whole screen."""
    want = phrase.split()
    found = []
    area = box

    def lines_of(read, beside):
        """The words read, gathered into lines: a word joins the line whose
        first word is level with it, or with beside, any word of it."""
        lines = []
        for text, box in sorted(read, key=lambda w: (w[1][1], w[1][0])):
            cy = (box[1] + box[3]) // 2
            for line in lines:
                level = [line[0]] if not beside else [(b[1] + b[3]) // 2 for _, b in line[1]]
                if any(abs(c - cy) <= 6 for c in level):
                    line[1].append((text, box))
                    break
            else:
                lines.append([cy, [(text, box)]])
        return lines

    def look():
        read = j.words_on_screen(wid, box=area)
        # Gathered by each line's first word first; then by any word of it,
        # for an entry whose words a stray mark read a little higher
        # elsewhere on the screen has pulled apart.
        for beside in (False, True):
            for _, words in lines_of(read, beside):
                words.sort(key=lambda w: w[1][0])
                texts = [t for t, _ in words]
                for i in range(len(texts) - len(want) + 1):
                    if texts[i:i + len(want)] == want:
                        # No other word of the entry's own run to the right.
                        after = words[i + len(want):]
                        last = words[i + len(want) - 1][1]
                        if after and after[0][1][0] - last[2] < 12:
                            continue
                        first = words[i][1]
                        found[:] = [((first[0] + last[2]) // 2, (first[1] + last[3]) // 2)]
                        return True
        return False
    j.wait_until(look, f"the words '{phrase}' on screen", timeout=timeout)
    j.click(*found[0])


def tools_entry(j, phrase, letter, steps):
    """Opens Tools (Alt+O), its submenu phrase by the entry's underlined
    letter, and chooses the submenu's entry that many steps below its first
    (Down, then Return), as a person at the keyboard does: in an open menu
    the entries' words are not read reliably (the highlighted one reads as
    nothing, and which others are read changes with the menu's length)."""
    # "Tools" is read in the menu bar before the menu opens: open, its title
    # is drawn white on the highlight and reads as nothing.
    x, y = j.find_text(r"^T?ools$", box=(0, 10, 900, 40), flags=0)
    j.key("alt+o")
    menu = (x - 40, y + 8, x + 180, y + 160)
    j.wait_until(lambda: colour_count(j.screenshot(), MENU_HIGHLIGHT, box=menu) > 200, "the Tools menu open")
    j.log(f"Tools > {phrase} ({letter}), entry {steps}")
    j.key(letter)
    # The submenu opens to the right, its first entry highlighted.
    submenu = (x + 215, y + 8, x + 400, y + 160)
    j.wait_until(lambda: colour_count(j.screenshot(), MENU_HIGHLIGHT, box=submenu) > 200, f"the {phrase} submenu open")
    if steps == 0:
        j.key("Return")
        return
    # Further down by a click, that many entries below the highlighted first
    # one: while switch access is on, the arrow keys may be the switches.
    img = j.screenshot()
    rows = [y for y in range(submenu[1], submenu[3])
            if colour_count(img, MENU_HIGHLIGHT, box=(submenu[0], y, submenu[2], y + 1)) > 40]
    y0, y1 = rows[0], rows[-1]
    h = y1 - y0 + 1
    j.click((submenu[0] + submenu[2]) // 2, (y0 + y1) // 2 + steps * h)
