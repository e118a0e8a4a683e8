"""A frame's own scroll bar on a page of the page-layout program (its page
view, in the test window that hosts it): a frame whose text is longer than
itself shows the first lines and a scroll bar along its right edge; the
person scrolls the text with the bar until its last line, hidden before,
shows, clicks at the end of its word "gat" and writes it out as "gato":
the word gets its picture in its place, inside the frame, and nothing of
the text is ever drawn below the frame."""

from journey import Journey, colourful, ink
from samplepage import box_of

BLUE = (64, 96, 192)  # the border band of the frame with its own bar


def words_in(j, box):
    """The words of the frame's text, read as the block of lines it is."""
    return [(t.lower(), b) for t, b in j.words_on_screen(box=box, block=True)]


with Journey("page_frame_scroll") as j:
    j.start("folionneview", "--scrolling", "--page", "2", "--zoom", "1.5")
    wid = j.wait_window(r"^Folionne - muestra$", timeout=60)
    j.wait_active(r"^Folionne - ")
    frame = [None]

    def frame_shown():
        # Only the border's own blue: the title bar is bluish too.
        frame[0] = box_of(j.screenshot(), BLUE, tolerance=20)
        return frame[0] is not None
    j.wait_until(frame_shown, "the frame with its own bar on the second page", timeout=30)
    fx0, fy0, fx1, fy1 = frame[0]
    inside = (fx0 + 12, fy0 + 6, fx1 - 30, fy1 - 6)
    # Below the frame (and the outline it has once selected): the page,
    # white.
    below = (fx0 + 4, fy1 + 12, fx1, fy1 + 70)

    first = j.shot("frame_at_its_top")
    seen = [[]]

    def first_lines_read():
        seen[0] = words_in(j, inside)
        return any(t.startswith("uno") for t, _ in seen[0])
    j.wait_until(first_lines_read, "the frame's first line read in it",
                 detail=lambda: " ".join(t for t, _ in seen[0]))
    j.check(not any(t.startswith("gat") for t, _ in seen[0]), "the last line is out of sight")
    j.check(ink(first, below) == 0, "nothing of the longer text is drawn below the frame")

    # The bar along the inside of the frame's right edge: a grey column
    # there, where the page is white elsewhere.
    px = first.load()
    bar_x = None
    for x in range(fx1 + 2, fx0 + (fx1 - fx0) // 2, -1):
        column = [px[x, y] for y in range(fy0 + 20, fy1 - 20, 4)]
        if all(max(p) < 250 and max(p) - min(p) < 40 for p in column):
            bar_x = x
            break
    j.check(bar_x is not None, "a scroll bar stands along the frame's right edge")
    j.log(f"frame {frame[0]}, bar at x {bar_x}")

    # The person pages down with the bar, pressing at the foot of its
    # trough, just above the arrow, a few times (more than the text needs:
    # at the end the slider lies under the pointer and stays), and reads
    # the last line.
    for _ in range(5):
        j.click(bar_x - 6, fy1 - 21)
    j.find_text(r"^gat", box=inside)
    scrolled = j.shot("frame_scrolled_to_its_end")
    j.check(ink(scrolled, below) == 0, "the scrolled text stays inside the frame")
    words = words_in(j, inside)
    j.check(not any(t.startswith("uno") for t, _ in words), "the first line went up out of sight")
    gat = [b for t, b in words if t.startswith("gat")][0]
    j.log(f"'gat' read at {gat}")

    # A click just past the hidden word's end, then the rest of it written.
    j.click(gat[2] + 3, (gat[1] + gat[3]) // 2)
    j.type("o ")
    pictured = [0]

    def picture_shown():
        pictured[0] = colourful(j.screenshot(), inside)
        return pictured[0] > 30
    j.wait_until(picture_shown, "the written-out word's picture in the frame", detail=lambda: pictured[0])
    done = j.shot("gato_with_its_picture")
    words = words_in(j, inside)
    j.check(any(t.startswith("gato") for t, _ in words), "the word reads 'gato' in the frame")
    j.check(ink(done, below) == 0, "nothing drawn below the frame")
