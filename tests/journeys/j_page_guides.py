"""Lining frames up in the page-layout program: a guide dragged out of the
page view's left edge onto the page; a frame's side dragged to just past
the guide comes onto it, and so does a frame moved to just beside it; undo
takes the move back."""

import folionne
from journey import Journey, colour_count, ink

BLUE = (0, 0, 255)         # a guide's dashes
DESIGN = (0, 188, 126)     # around the page in design mode


def view_left(img, page):
    """The left edge of the page view: the first column left of the page
    where its background colour ends."""
    x0, y0, _, y1 = page
    px = img.load()
    y = (y0 + y1) // 2
    ground = px[x0 - 4, y][:3]
    x = x0 - 4
    while x > 0 and px[x - 1, y][:3] == ground:
        x -= 1
    return x


def guide_column(img, page):
    """The column of the page holding most of a guide's blue dashes."""
    x0, y0, x1, y1 = page
    best, best_count = None, 0
    for x in range(x0, x1):
        n = colour_count(img, BLUE, box=(x, y0, x + 1, y1), tolerance=40)
        if n > best_count:
            best, best_count = x, n
    return best if best_count > (y1 - y0) // 6 else None


def border_columns(img, top, bottom, x_from, x_to):
    """The columns between x_from and x_to that are dark all the way from
    top to bottom: a frame's left or right side (its handles are too
    short to count)."""
    px = img.load()
    return [x for x in range(x_from, x_to) if all(sum(px[x, y][:3]) < 200 for y in range(top, bottom + 1))]


def dark_columns(img, y, x_from, x_to):
    """The columns between x_from and x_to where row y is dark (a frame's
    border)."""
    px = img.load()
    return [x for x in range(x_from, x_to) if sum(px[x, y][:3]) < 200]


with Journey("page_guides") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    # The page and the view's edge read from one screenshot, once the
    # splash is gone (folionne.start): a page read while the splash still
    # covered part of it was cut short, and the guide dropped on the page
    # fell outside the box searched for it.
    first = j.shot("new-document")
    page = folionne.page_box(first)
    x0, y0, x1, y1 = page

    # A guide out of the view's left edge, dropped on the page.
    left = view_left(first, page)
    gx = x0 + 300
    ymid = (y0 + y1) // 2
    j.drag(left + 4, ymid, gx, ymid)
    j.wait_until(lambda: guide_column(j.screenshot(), page) is not None, "a guide on the page", timeout=30)
    gx = guide_column(j.screenshot(), page)
    j.shot("guide")

    # A frame drawn left of the guide, with a word in it.
    fy0, fy1 = y0 + 200, y0 + 290
    j.key("ctrl+t")
    j.drag(x0 + 40, fy0, gx - 80, fy1)
    j.type("casa ")
    # The frame fits its height to its text: its right side is found on
    # the screen, and the handle at the middle of that side.
    probe = fy0 + 8
    j.wait_until(lambda: dark_columns(j.screenshot(), probe, gx - 90, gx - 70),
                 "the frame's right side", timeout=30)
    img = j.shot("frame")
    right = max(dark_columns(img, probe, gx - 90, gx - 70))
    px = img.load()
    top, bottom = probe, probe
    while sum(px[right, top - 1]) < 200:
        top -= 1
    while sum(px[right, bottom + 1]) < 200:
        bottom += 1
    row = (top + bottom) // 2

    # Its right handle dragged to four pixels past the guide: the side
    # comes onto the guide, not where the pointer let go.
    j.drag(right + 4, row, gx + 8, row)

    def on_guide():
        cols = dark_columns(j.screenshot(), probe, gx - 12, gx + 12)
        return cols and min(abs(c - gx) for c in cols) <= 1 and max(cols) <= gx + 1
    j.wait_until(on_guide, "the frame's right side on the guide",
                 detail=lambda: f"dark columns {dark_columns(j.screenshot(), probe, gx - 12, gx + 12)}, guide {gx}")
    j.shot("resized-onto-guide")

    # Design mode: the frame dragged by its inside so that its left side
    # ends four pixels past the guide comes onto the guide; undo takes the
    # move back.
    j.key("ctrl+m")
    j.wait_until(lambda: colour_count(j.screenshot(), DESIGN, box=(x0 - 60, (y0 + y1) // 2, x0 - 20, (y0 + y1) // 2 + 10),
                                      tolerance=30) > 300,
                 "design mode's colour around the page", timeout=30)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page in design mode", timeout=30)
    # The page where design mode's right panel leaves it (the guide cuts
    # its white row, so its width is the one measured before).
    shifted = folionne.page_box(j.screenshot())
    page = (shifted[0], shifted[1], shifted[0] + (x1 - x0), shifted[3])
    gx = guide_column(j.screenshot(), page)
    j.check(gx is not None, "the guide in design mode")
    img = j.screenshot()
    sides = border_columns(img, top + 2, bottom - 2, page[0], page[2])
    j.check(len(sides) >= 2, f"the frame's two sides in design mode ({sides})")
    fleft, fright = min(sides), max(sides)
    j.check(abs(fright - gx) <= 1, f"the frame's right side still on the guide ({fright}, guide {gx})")
    j.shot("design-mode")
    drop = 60
    j.drag(fleft + 30, row, fleft + 30 + (gx + 4 - fleft), row + drop)

    def moved_sides():
        return border_columns(j.screenshot(), top + drop + 2, bottom + drop - 2, page[0], page[2])

    def left_on_guide():
        sides = moved_sides()
        return sides and abs(min(sides) - gx) <= 1
    j.wait_until(left_on_guide, "the moved frame's left side on the guide",
                 detail=lambda: f"sides {moved_sides()}, guide {gx}")
    j.shot("moved-onto-guide")

    j.key("ctrl+z")
    j.wait_until(lambda: not moved_sides() and fleft in border_columns(j.screenshot(), top + 2, bottom - 2, page[0], page[2]),
                 "the move undone")
    j.shot("move-undone")
