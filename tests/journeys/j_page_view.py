"""Writing on a page of the page-layout program (its page view, in the test
window that hosts it until the program has its own): type Spanish words
into a frame and see each word's symbol, then resize and move a frame with
the mouse by its handles, and undo the move; draw a line with the line
tool."""

from journey import Journey, colour_count, ink

YELLOW = (255, 200, 0)  # the border band of the sample's first frame
GREEN = (64, 192, 96)   # the border band of its empty frame
FRAME_MODE = (0, 188, 126)  # around the page while frames are edited


def box_of(img, colour, tolerance=60, step=2):
    """The bounding box (x0, y0, x1, y1) of the pixels near colour."""
    w, h = img.size
    px = img.load()
    xs, ys = [], []
    for y in range(0, h, step):
        for x in range(0, w, step):
            p = px[x, y]
            if abs(p[0] - colour[0]) + abs(p[1] - colour[1]) + abs(p[2] - colour[2]) <= tolerance:
                xs.append(x)
                ys.append(y)
    if len(xs) < 20:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def symbol_above(img, box):
    """Ink in the band above a word's label, where its symbol is drawn."""
    x0, y0, x1, _ = box
    cx = (x0 + x1) // 2
    return ink(img, (cx - 15, y0 - 45, cx + 15, y0 - 4))


with Journey("page_view") as j:
    j.start("folionneview")
    wid = j.wait_window(r"^Folionne - muestra$", timeout=60)
    j.wait_active(r"^Folionne - ")
    # The window can be active before the page is first painted (seen on a
    # loaded machine), so wait for both frames rather than look once.
    def both_frames():
        img = j.screenshot()
        return box_of(img, YELLOW) is not None and box_of(img, GREEN) is not None
    j.wait_until(both_frames, "the sample page to show its two frames", timeout=30)
    first = j.shot("sample")
    frame = box_of(first, YELLOW)
    empty = box_of(first, GREEN)
    j.check(frame is not None and empty is not None, "the sample page shows its two frames")

    # Writing: a click in the empty frame puts the caret there; each word
    # gets its symbol when it is completed.
    ex0, ey0, ex1, ey1 = empty
    j.click((ex0 + ex1) // 2, (ey0 + ey1) // 2)
    j.type("La casa y el gato bebe ")
    words = ["casa", "gato", "bebe"]
    missing = list(words)

    def symbols_shown():
        img = j.screenshot()
        seen = {t.strip(".,").lower(): b for t, b in j.words_on_screen(wid)}
        missing[:] = [w for w in words
                      if w not in seen or not (ex0 < seen[w][0] < ex1 and ey0 < seen[w][1] < ey1)
                      or symbol_above(img, seen[w]) < 60]
        return not missing
    j.wait_until(symbols_shown, f"symbols above {words} in the frame", timeout=60,
                 detail=lambda: f"without a symbol: {missing}")
    j.shot("typed")

    # Frames: in frame editing a click selects the frame and shows its
    # handles; the bottom-right handle resizes it, a drag inside moves it.
    j.key("ctrl+2")
    j.wait_until(lambda: colour_count(j.screenshot(), FRAME_MODE, tolerance=20) > 20000,
                 "the background of frame editing around the page")
    fx0, fy0, fx1, fy1 = frame
    j.click((fx0 + fx1) // 2, (fy0 + fy1) // 2)
    j.wait_until(lambda: ink(j.screenshot(), (fx1 + 1, fy1 + 1, fx1 + 9, fy1 + 9)) > 20,
                 "the handle at the frame's bottom-right corner")
    j.shot("selected")

    j.drag(fx1 + 4, fy1 + 4, fx1 + 84, fy1 + 54)
    resized = [None]

    def grown():
        resized[0] = box_of(j.screenshot(), YELLOW)
        b = resized[0]
        return b is not None and abs(b[0] - fx0) <= 4 and abs(b[1] - fy0) <= 4 \
            and abs((b[2] - fx1) - 80) <= 8 and abs((b[3] - fy1) - 50) <= 8
    j.wait_until(grown, "the frame grown by the handle, its corner kept", detail=lambda: f"{frame} -> {resized[0]}")
    j.shot("resized")

    rx0, ry0, rx1, ry1 = resized[0]
    j.drag((rx0 + rx1) // 2, (ry0 + ry1) // 2, (rx0 + rx1) // 2 + 60, (ry0 + ry1) // 2 + 120)
    moved = [None]

    def shifted():
        moved[0] = box_of(j.screenshot(), YELLOW)
        b = moved[0]
        return b is not None and abs((b[0] - rx0) - 60) <= 6 and abs((b[1] - ry0) - 120) <= 6 \
            and abs((b[2] - b[0]) - (rx1 - rx0)) <= 4
    j.wait_until(shifted, "the frame moved by the drag, its size kept", detail=lambda: f"{resized[0]} -> {moved[0]}")
    j.shot("moved")

    # Undo takes the move back.
    j.key("ctrl+z")
    back = [None]

    def undone():
        back[0] = box_of(j.screenshot(), YELLOW)
        b = back[0]
        return b is not None and all(abs(b[i] - resized[0][i]) <= 4 for i in range(4))
    j.wait_until(undone, "the move undone", detail=lambda: f"{back[0]} (wanted {resized[0]})")
    j.shot("undone")

    # The line tool (its button, or Ctrl+L): a drag across the empty foot
    # of the page draws a line from the press to the release.
    j.key("ctrl+1")
    lx0, ly0 = ex0 + 20, ey1 + 50
    lx1, ly1 = ex0 + 260, ey1 + 150
    before = ink(j.screenshot(), (lx0, ly0, lx1, ly1))
    j.check(before == 0, "the foot of the page is empty")
    j.key("ctrl+l")
    j.drag(lx0, ly0, lx1, ly1)

    def line_drawn():
        # A drawn line, not the dashed one that follows the pointer: ink
        # all along it, none in the corner it does not reach.
        img = j.screenshot()
        inked = 0
        for k in range(1, 20):
            x = lx0 + (lx1 - lx0) * k // 20
            y = ly0 + (ly1 - ly0) * k // 20
            inked += ink(img, (x - 2, y - 2, x + 3, y + 3)) > 0
        return inked >= 18 and ink(img, (lx1 - 30, ly0, lx1, ly0 + 20)) == 0
    j.wait_until(line_drawn, "a solid line from the press to the release", timeout=30)
    j.shot("line")
