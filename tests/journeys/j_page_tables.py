"""A table on a page of the page-layout program: a frame of a set space
drawn with the writing tools becomes a table of two columns and three
rows ("Crear una tabla..."); a word typed into its first cell; a row
inserted above it from the Marcos menu (the word goes down a row), undone;
two cells merged into one."""

import folionne
from journey import Journey, ink

TOOL_BLUE = (0, 150, 220)   # the frames drawn on the writing tools' pictures


def dark_lines(img, fixed, start, end, across):
    """The dark lines met along a column (across: a table's row borders)
    or a row (a table's column borders) of the screen between start and
    end: the middle of each run of dark pixels."""
    px = img.load()
    runs = []
    for v in range(start, end):
        if sum(px[(fixed, v) if across else (v, fixed)][:3]) < 200:
            if runs and v - runs[-1][1] <= 1:
                runs[-1][1] = v
            else:
                runs.append([v, v])
    return [(a + b) // 2 for a, b in runs]


def lines_across(img, x, y0, y1):
    return dark_lines(img, x, y0, y1, True)


def lines_along(img, y, x0, x1):
    return dark_lines(img, y, x0, x1, False)


def menu(j, path):
    """Chooses a menu item by reading the menu bar and the menus that open."""
    w, h = j.screenshot().size
    x, y = j.find_text(path[0], box=(0, 16, w, 46))
    j.click(x, y)
    for level, item in enumerate(path[1:]):
        # A menu opens below the bar; a submenu beside its item, level
        # with it.
        x, y = j.find_text(item, box=(x - 40, y + (8 if level == 0 else -15), min(w, x + 700), h))
        j.click(x, y)


with Journey("page_tables") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    first = j.shot("writing-mode")
    w, h = first.size

    # Words in a set space (the writing tools' fourth tool): a frame that
    # keeps the size it is drawn.
    tools = folionne.buttons_drawn_in(first, TOOL_BLUE, (0, 250, 100, h - 100))
    j.check(len(tools) >= 4, f"the writing tools bar's tools ({len(tools)} found)")
    j.click(*tools[3])
    fx0, fy0 = x0 + 40, y0 + 60
    fx1, fy1 = fx0 + 300, fy0 + 180
    j.drag(fx0, fy0, fx1, fy1)
    cx = fx0 + 40        # a column of the screen inside the first column
    j.wait_until(lambda: len(lines_across(j.screenshot(), cx, fy0 - 10, fy1 + 10)) == 2,
                 "the frame's top and bottom", timeout=30)
    top, bottom = lines_across(j.screenshot(), cx, fy0 - 10, fy1 + 10)
    j.shot("frame")

    # "Crear una tabla...": two columns and three rows are offered.
    menu(j, [r"^Marcos", r"^Crear$"])
    j.wait_window(r"^Crear una [Tt]abla$", timeout=30)
    j.shot("create-table")
    j.key("Return")
    j.wait_no_window(r"^Crear una [Tt]abla$")
    j.wait_until(lambda: len(lines_across(j.screenshot(), cx, fy0 - 10, fy1 + 10)) == 4,
                 "three rows of cells", timeout=30,
                 detail=lambda: f"lines {lines_across(j.screenshot(), cx, fy0 - 10, fy1 + 10)}")
    rows = lines_across(j.screenshot(), cx, fy0 - 10, fy1 + 10)
    j.check(abs(rows[0] - top) <= 2 and abs(rows[-1] - bottom) <= 2, f"the table where the frame was ({rows}, {top}-{bottom})")
    row_height = (rows[-1] - rows[0]) / 3
    mid = (rows[0] + rows[1]) // 2
    cols = lines_along(j.screenshot(), mid, fx0 - 10, fx1 + 10)
    j.check(len(cols) == 3, f"two columns of cells ({cols})")
    j.shot("table")

    # A word in the first cell: a click away from the table, then one in
    # the cell, gives it the caret.
    j.click(x0 + 40, y1 - 40)
    j.click(cols[0] + 30, mid)
    j.type("sol ")

    def inked_cells(lines):
        """The rows of the first column whose inside holds ink (the
        word)."""
        return [i for i in range(len(lines) - 1)
                if ink(j.screenshot(), (cols[0] + 5, lines[i] + 5, cols[1] - 5, lines[i + 1] - 5)) > 20]

    j.wait_until(lambda: inked_cells(rows) == [0], "the word in the first cell", timeout=30,
                 detail=lambda: f"cells with ink {inked_cells(rows)}")
    j.shot("word-in-cell")

    # A row above the first cell's: the table grows by a row, the word
    # goes down one.
    menu(j, [r"^Marcos", r"^Filas$", r"^encima$"])

    def four_rows():
        return len(lines_across(j.screenshot(), cx, fy0 - 10, y1 - 60)) == 5
    j.wait_until(four_rows, "four rows of cells", timeout=30,
                 detail=lambda: f"lines {lines_across(j.screenshot(), cx, fy0 - 10, y1 - 60)}")
    grown = lines_across(j.screenshot(), cx, fy0 - 10, y1 - 60)
    j.check(abs(grown[0] - rows[0]) <= 2 and abs((grown[-1] - rows[-1]) - row_height) <= 3,
            f"the table a row taller below ({rows} -> {grown})")
    j.wait_until(lambda: inked_cells(grown) == [1], "the word a row lower", timeout=30,
                 detail=lambda: f"cells with ink {inked_cells(grown)}")
    j.shot("row-inserted")

    j.key("ctrl+z")
    j.wait_until(lambda: len(lines_across(j.screenshot(), cx, fy0 - 10, y1 - 60)) == 4, "the new row undone", timeout=30)
    j.wait_until(lambda: inked_cells(rows) == [0], "the word back in the first row", timeout=30,
                 detail=lambda: f"cells with ink {inked_cells(rows)}")
    j.shot("row-undone")

    # The two cells of the second row merged: its middle border goes.
    j.click(x0 + 40, y1 - 40)
    second = (rows[1] + rows[2]) // 2
    j.click(cols[0] + 30, second)
    j.click(cols[1] + 30, second, hold="ctrl")
    menu(j, [r"^Marcos", r"^Combinar$"])
    j.wait_until(lambda: len(lines_along(j.screenshot(), second, fx0 - 10, fx1 + 10)) == 2,
                 "one cell across the second row", timeout=30,
                 detail=lambda: f"lines {lines_along(j.screenshot(), second, fx0 - 10, fx1 + 10)}")
    j.check(len(lines_along(j.screenshot(), mid, fx0 - 10, fx1 + 10)) == 3, "the first row still two cells")
    j.shot("merged")
