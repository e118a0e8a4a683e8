"""A teacher puts a picture from the picture panel ("Gráficos") on the page
of the page-layout program by dragging it there with the mouse, and makes
it larger by a corner of its frame: the picture lands where it is let go,
and grows with its frame instead of staying at its old size in a corner.
Before, the drag placed nothing (only a click on the picture and another on
the page did), and a resized picture frame kept its picture small."""

import time

import folionne
from journey import Journey, colourful


def coloured_box(img, box, before=None):
    """The bounding box of the plainly coloured pixels in box (those that
    were not so already in before, when given), or None."""
    x0, y0, x1, y1 = box
    px = img.load()
    old = before.load() if before is not None else None
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = px[x, y][:3]
            if max(r, g, b) - min(r, g, b) > 60 and (old is None or old[x, y][:3] != (r, g, b)):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def new_colour(img, before, box):
    """How many plainly coloured pixels of box the page did not show
    before (the print area's outline, say, is not counted)."""
    b = coloured_box(img, box, before)
    if b is None:
        return 0
    px, old = img.load(), before.load()
    return sum(1 for y in range(b[1], b[3] + 1, 2) for x in range(b[0], b[2] + 1, 2)
               if px[x, y][:3] != old[x, y][:3] and max(px[x, y][:3]) - min(px[x, y][:3]) > 60)


def handle_near(img, x, y, reach=40):
    """The middle of the black handle nearest (x, y) within reach: the
    small filled squares drawn at a selected frame's corners."""
    px = img.load()
    best = None
    for yy in range(y - reach, y + reach):
        for xx in range(x - reach, x + reach):
            if all(px[xx + dx, yy + dy][:3] == (0, 0, 0) for dx in range(5) for dy in range(5)):
                d = abs(xx - x) + abs(yy - y)
                if best is None or d < best[0]:
                    best = (d, xx + 2, yy + 2)
    return (best[1], best[2]) if best else None


with Journey("page_picture_panel") as j:
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    w, h = j.screenshot().size

    # Design mode shows the picture panel; the first picture set's folder
    # opens with a click.
    j.key("ctrl+m")
    fx, fy = j.find_text(r"^mulberry$", box=(w * 3 // 4, 120, w, 500), timeout=30)
    j.click(fx, fy)
    # Open, the folder's name stands in the folder box above its pictures.
    bx, by = j.find_text(r"^mulberry$", box=(w * 3 // 4, 120, w, fy - 30), timeout=30)
    panel = (bx - 120, by + 20, min(w - 30, bx + 120), by + 400)
    j.wait_until(lambda: colourful(j.screenshot(), panel) > 400, "the folder's pictures in the panel", timeout=60)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page in design mode", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    page = (x0 + 4, y0 + 4, x1 - 4, y1 - 4)
    shown = j.shot("panel-open")
    empty_page = shown

    # The first coloured picture of the panel, dragged onto the page.
    px = shown.load()
    first = next(((x, y) for y in range(panel[1], panel[3]) for x in range(panel[0], panel[2])
                  if max(px[x, y][:3]) - min(px[x, y][:3]) > 60), None)
    j.check(first is not None, "a coloured picture in the panel")
    sx, sy = first[0] + 4, first[1] + 4
    tx, ty = x0 + (x1 - x0) // 3, y0 + (y1 - y0) // 3
    j.log(f"dragging the picture at {sx},{sy} to {tx},{ty}")
    j.mouse_down(sx, sy)
    # A hand's pace: the window system hands the drag from window to
    # window as it moves, and the page must have taken it before the
    # button is let go.
    time.sleep(0.2)
    for k in range(1, 13):
        j.move(sx + (tx - sx) * k // 12, sy + (ty - sy) * k // 12)
        time.sleep(0.1)
    time.sleep(0.4)
    j.mouse_up()
    j.wait_until(lambda: new_colour(j.screenshot(), empty_page, page) > 100, "the picture on the page", timeout=30)
    dropped = j.shot("picture-dropped")
    placed = coloured_box(dropped, page, empty_page)
    j.check(abs(placed[0] - tx) < 60 and abs(placed[1] - ty) < 60,
            f"the picture where it was let go ({placed} for {tx},{ty})")

    # Made larger by the frame's bottom-right corner: the picture grows
    # with it.
    corner = handle_near(dropped, placed[2] + 8, placed[3] + 8)
    j.check(corner is not None, "the frame's corner handle beside the picture")
    cx, cy = corner
    j.mouse_down(cx, cy)
    for k in range(1, 9):
        j.move(cx + 15 * k, cy + 15 * k)
        time.sleep(0.05)
    j.mouse_up()

    def grown():
        b = coloured_box(j.screenshot(), page, empty_page)
        return b is not None and (b[2] - b[0]) > (placed[2] - placed[0]) + 60 \
            and (b[3] - b[1]) > (placed[3] - placed[1]) + 60

    j.wait_until(grown, "the picture as large as its frame", timeout=30,
                 detail=lambda: f"{placed} -> {coloured_box(j.screenshot(), page, empty_page)}")
    j.shot("picture-resized")
    j.check(program.running(), "the program still runs")
