"""Dragging on a page of the page-layout program (its page view, in the
test window that hosts it): a line's end dragged back past its start turns
the line over; zoomed in, a frame carried to the window's foot and held
there takes the page along as it scrolls, and undo puts it back."""

from journey import Journey, colour_count
from samplepage import GREEN, YELLOW, box_of, open_sample

FRAME_MODE = (0, 188, 126)  # around the page while frames are edited
LINE = (192, 0, 0)          # the sample's line


def reds(img, x, y, r=4):
    return colour_count(img, LINE, box=(x - r, y - r, x + r + 1, y + r + 1), tolerance=60)


with Journey("page_drag") as j:
    wid, first, yellow, green = open_sample(j)
    j.key("ctrl+2")
    j.wait_until(lambda: colour_count(j.screenshot(), FRAME_MODE, tolerance=20) > 20000,
                 "the background of frame editing around the page")

    # The line runs down from left to right. Its right-hand end, dragged
    # back past its left end, makes it run down from right to left.
    line = box_of(j.screenshot(), LINE)
    j.check(line is not None, "the sample's line is on the page")
    lx0, ly0, lx1, ly1 = line
    j.click((lx0 + lx1) // 2, (ly0 + ly1) // 2)
    handle = [None]

    def handle_shown():
        # The black square of the handle at the line's lower right end.
        b = box_of(j.screenshot().crop((lx1 - 14, ly1 - 14, lx1 + 16, ly1 + 16)), (0, 0, 0), tolerance=60, step=1)
        handle[0] = b
        return b is not None and 4 <= b[2] - b[0] <= 12 and 4 <= b[3] - b[1] <= 12
    j.wait_until(handle_shown, "the handle at the line's right-hand end", detail=lambda: handle[0])
    j.shot("line_selected")
    hx = lx1 - 14 + (handle[0][0] + handle[0][2]) // 2
    hy = ly1 - 14 + (handle[0][1] + handle[0][3]) // 2
    width = lx1 - lx0
    to_x = lx0 - width // 3
    j.drag(hx, hy, to_x, hy, steps=20)
    turned = [None]

    def turned_over():
        img = j.screenshot()
        b = box_of(img, LINE)
        turned[0] = b
        if b is None or abs(b[0] - to_x) > 12 or abs(b[2] - lx0) > 12:
            return False
        x0, y0, x1, y1 = b
        # Red at the top right and bottom left, none at the other corners.
        mid = reds(img, (x0 + x1) // 2, (y0 + y1) // 2, 6)
        return reds(img, x1 - 3, y0 + 3) > 0 and reds(img, x0 + 3, y1 - 3) > 0 and mid > 0 \
            and reds(img, x0 + 3, y0 + 3) == 0 and reds(img, x1 - 3, y1 - 3) == 0
    j.wait_until(turned_over, "the line turned over, running from its new left end up to its start",
                 detail=lambda: f"{line} -> {turned[0]}")
    j.shot("line_turned")

    # Zoomed in, the page is much taller than the window.
    j.key("ctrl+plus", "ctrl+plus", "ctrl+plus")
    j.wait_until(lambda: box_of(j.screenshot(), GREEN) is not None and box_of(j.screenshot(), YELLOW) is not None,
                 "both frames shown zoomed in")
    # The window's foot: the last row of the background beside the page.
    wx, wy, ww, wh = j.geometry(wid)
    img = j.screenshot()
    px = img.load()
    foot = None
    for y in range(min(wy + wh, img.height) - 1, wy, -1):
        p = px[wx + 8, y]
        if sum(abs(p[k] - FRAME_MODE[k]) for k in range(3)) <= 60:
            foot = y
            break
    j.check(foot is not None, "the view's foot found beside the page")
    # The wheel brings the empty frame wholly into sight.
    wheeled = 0
    for _ in range(12):
        green = box_of(j.screenshot(), GREEN)
        if green is not None and green[3] < foot - 60:
            break
        j.click(wx + ww // 2, wy + wh // 2, button=5)
        wheeled += 1
        j.wait_until(lambda: box_of(j.screenshot(), GREEN) != green, "the page scrolled by the wheel")
    img = j.shot("zoomed")
    line, green = box_of(img, LINE), box_of(img, GREEN)
    j.check(line is not None and green is not None and green[3] < foot - 60,
            "the empty frame wholly in sight, the line above it")
    gx0, gy0, gx1, gy1 = green
    gh = gy1 - gy0

    # The empty frame carried down to the window's foot and held there: the
    # page goes up past it, the frame staying under the pointer.
    cx, cy = (gx0 + gx1) // 2, (gy0 + gy1) // 2
    j.mouse_down(cx, cy)
    hold_y = foot - 8
    for k in range(1, 11):
        j.move(cx, cy + (hold_y - cy) * k // 10)
    j.move(cx, hold_y)
    line_now = [line[3]]

    def page_went_up():
        b = box_of(j.screenshot(), LINE)
        line_now[0] = b[3] if b else None
        return b is None or line[3] - b[3] >= 30
    j.wait_until(page_went_up, "the page scrolling up while the frame is held at the window's foot",
                 detail=lambda: f"the line's foot {line[3]} -> {line_now[0]}")
    j.mouse_up()
    img = j.shot("carried")
    carried = box_of(img, GREEN)
    j.check(carried is not None, "the carried frame is in sight")
    # Under the pointer, or, when the scroll took it that far, resting on
    # the foot of the page (its border band reaching a pixel or two past
    # the page's last white row, the background below), to 2 pixels.
    off = carried[1] + gh // 2 - hold_y
    under = abs(off) <= 2
    px = img.load()
    side = carried[0] - 12
    foot = None
    for y in range(carried[1], img.height):
        p = px[side, y]
        if sum(abs(p[k] - FRAME_MODE[k]) for k in range(3)) <= 60:
            foot = y - 1
            break
    below = px[carried[0] + (carried[2] - carried[0]) // 4, min(carried[3] + 8, img.height - 1)]
    resting = foot is not None and 0 <= carried[3] - foot <= 2 and carried[1] + gh // 2 < hold_y \
        and sum(abs(below[k] - FRAME_MODE[k]) for k in range(3)) <= 60
    j.log(f"the carried frame's middle is {off} px from the pointer; its foot {carried[3]}, the page's {foot}")
    j.check(under or resting,
            f"the frame went along: under the pointer, or on the page's foot ({carried}, pointer at {hold_y}, "
            f"page foot {foot})")

    # Undo: scrolled back to where the frame was picked up, it is there
    # again.
    j.key("ctrl+z")
    for _ in range(wheeled + 12):
        j.click(wx + ww // 2, wy + wh // 2, button=4)
    for _ in range(wheeled):
        j.click(wx + ww // 2, wy + wh // 2, button=5)
    back = [None]

    def undone():
        back[0] = box_of(j.screenshot(), GREEN)
        return back[0] is not None and all(abs(back[0][i] - green[i]) <= 3 for i in range(4))
    j.wait_until(undone, "the carried frame back at its place", detail=lambda: f"{back[0]} (wanted {green})")
    j.shot("undone")
