"""Pictures from the Graphics browser put into the text. A picture picked
in the browser follows the pointer until a click places it: let go on the
line of text it joins that paragraph at the side where it fell, at the
size the user's settings give pictures dropped into text (50 mm high on a
fresh profile), and the lines beside it make room for it; let go on the
empty page below the text it joins the last paragraph, beside the picture
there and as high, and is not lost. Each placing is one step that Undo
takes back."""

import os

from PIL import Image

from journey import Journey, colour_count, largest_rect_of
from quill import start_writing, wait_symbols, words_shown

RED = (220, 30, 30)
BLUE = (30, 60, 220)
WHITE = (255, 255, 255)


def box_of(img, colour, area):
    """The bounding box of the pixels of one colour inside area, or None."""
    x0, y0, x1, y1 = area
    px = img.load()
    xs, ys = [], []
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            p = px[x, y]
            if abs(p[0] - colour[0]) + abs(p[1] - colour[1]) + abs(p[2] - colour[2]) <= 60:
                xs.append(x)
                ys.append(y)
    if len(xs) < 20:
        return None
    return min(xs), min(ys), max(xs), max(ys)


with Journey("pictures_in_text") as j:
    os.makedirs(j.path("Pictures", "shapes"), exist_ok=True)
    Image.new("RGB", (200, 100), RED).save(j.path("Pictures", "shapes", "wide.png"))
    Image.new("RGB", (100, 100), BLUE).save(j.path("Pictures", "shapes", "square.png"))

    program, main = start_writing(j)
    j.type("The cat sat on the mat and the dog ran in the park. ")
    wait_symbols(j, main, ["cat", "mat", "dog"])
    page = largest_rect_of(j.screenshot(), WHITE)
    j.check(page is not None, "the white page on the screen")
    page_width = page[2] - page[0]
    j.log(f"page at {page}")

    def picture_box(colour):
        return box_of(j.screenshot(), colour, page)

    # The red picture, let go on the right of the first line.
    j.click(*j.find_text(r"^Graphics$", box=(1000, 60, 1600, 1000), timeout=60))
    j.click(*j.find_text(r"^My$", wid=main))
    j.click(*j.find_text(r"^shapes$", wid=main))
    j.click(*j.find_text(r"^wide$", wid=main))
    cat = words_shown(j, main)["cat"]
    drop_x = page[0] + page_width * 5 // 6
    j.click(drop_x, cat[1] - 30)
    j.wait_until(lambda: picture_box(RED), "the red picture in the page", timeout=60)
    j.shot("dropped_on_the_line")
    x0, y0, x1, y1 = picture_box(RED)
    j.log(f"red picture at {(x0, y0, x1, y1)}")
    # 50 mm of a page 210 mm wide, twice as wide as high, at the right.
    j.check(abs((y1 - y0) / page_width - 50 / 210) < 0.05,
            f"the picture 50 mm high: {y1 - y0} px on a page {page_width} px wide")
    j.check(abs((x1 - x0) / (y1 - y0) - 2) < 0.2, f"the picture keeps its shape: {x1 - x0} x {y1 - y0}")
    j.check(x1 > page[0] + page_width * 3 // 4, f"the picture at the right of the page: {x0}..{x1}")
    # The lines make room: no word stands on the picture, and the first
    # line's words stay on its left.
    def words_on(box):
        bx0, by0, bx1, by1 = box
        return [w for w, (a, b, c, d) in words_shown(j, main).items()
                if a < bx1 and c > bx0 and b < by1 and d > by0]
    j.wait_until(lambda: not words_on((x0, y0, x1, y1)), "the words to make room for the picture",
                 timeout=30, detail=lambda: f"words on the picture: {words_on((x0, y0, x1, y1))}")
    wait_symbols(j, main, ["cat", "mat", "dog"])
    j.check(words_shown(j, main)["cat"][2] < x0, "the first line's words on the picture's left")

    # The blue one, let go on the empty page far below the text: into the
    # paragraph (the only one), beside the red picture and as high.
    j.click(*j.find_text(r"^square$", box=(1000, 60, 1600, 1000)))
    j.click(page[0] + page_width // 6, page[3] - 100)
    j.wait_until(lambda: picture_box(BLUE), "the blue picture in the page", timeout=60)
    j.shot("dropped_below_the_text")
    bx0, by0, bx1, by1 = picture_box(BLUE)
    j.log(f"blue picture at {(bx0, by0, bx1, by1)}")
    j.check(abs((by1 - by0) - (y1 - y0)) <= 4 and abs(by0 - y0) <= 4,
            f"the blue picture in the row of the red one, as high: {(bx0, by0, bx1, by1)}")
    j.check(abs((bx1 - bx0) - (by1 - by0)) <= 4, f"the blue picture square: {bx1 - bx0} x {by1 - by0}")
    j.check(picture_box(RED) is not None, "the red picture still there")

    # Each placing is one step.
    j.key("ctrl+z")
    j.wait_until(lambda: picture_box(BLUE) is None, "Undo to take the blue picture away", timeout=30)
    j.check(picture_box(RED) is not None, "the red picture kept after one Undo")
    j.key("ctrl+z")
    j.wait_until(lambda: picture_box(RED) is None, "Undo to take the red picture away", timeout=30)
    wait_symbols(j, main, ["cat", "mat", "dog"])
    j.shot("both_undone")
