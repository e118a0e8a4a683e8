"""The move bars of the page view (in the test window that hosts it): in
frame editing, a text frame selected with its handles shows magenta bars
between its handles while the pointer rests inside it, telling that a
press there moves the frame; they go when the pointer leaves it, and the
frame dragged from there moves."""

from journey import Journey, colour_count
from samplepage import YELLOW, box_of, open_sample

FRAME_MODE = (0, 188, 126)  # around the page while frames are edited
MAGENTA = (255, 0, 255)


def bars(img, box, margin=16):
    x0, y0, x1, y1 = box
    return colour_count(img, MAGENTA, box=(x0 - margin, y0 - margin, x1 + margin, y1 + margin), tolerance=30)


with Journey("page_move_bars") as j:
    wid, first, yellow, green = open_sample(j)
    j.key("ctrl+2")
    j.wait_until(lambda: colour_count(j.screenshot(), FRAME_MODE, tolerance=20) > 20000,
                 "the background of frame editing around the page")
    x0, y0, x1, y1 = box_of(j.screenshot(), YELLOW)
    inside = ((x0 + x1) // 2, (y0 + y1) // 2)
    j.click(*inside)
    # The pointer resting inside the selected frame: bars along its sides.
    j.wait_until(lambda: bars(j.screenshot(), (x0, y0, x1, y1)) > (x1 - x0) + (y1 - y0),
                 "magenta bars between the frame's handles",
                 detail=lambda: bars(j.screenshot(), (x0, y0, x1, y1)))
    j.shot("bars-shown")
    # Away from the frame: no bars, the handles stay.
    j.move(x1 + 120, y1 + 120)
    j.wait_until(lambda: bars(j.screenshot(), (x0, y0, x1, y1)) == 0, "the bars gone with the pointer")
    j.shot("bars-gone")
    # Back inside, and dragged from there: the frame moves.
    j.move(*inside)
    j.wait_until(lambda: bars(j.screenshot(), (x0, y0, x1, y1)) > 0, "the bars back")
    j.drag(inside[0], inside[1], inside[0] + 60, inside[1] + 40, steps=10)
    moved = [None]

    def frame_moved():
        moved[0] = box_of(j.screenshot(), YELLOW)
        return moved[0] is not None and abs(moved[0][0] - x0 - 60) <= 4 and abs(moved[0][1] - y0 - 40) <= 4
    j.wait_until(frame_moved, "the frame moved by the drag", detail=lambda: f"{(x0, y0)} -> {moved[0]}")
    j.shot("moved")
