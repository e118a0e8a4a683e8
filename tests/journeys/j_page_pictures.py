"""Pictures given to a frame in the page-layout program: a frame drawn on
the page and emptied ("Borrar contenido del marco"), given the dog's
picture from the "Usar Lista" page, is filled by it (no new frame is made
beside it); the cat's picture let go on it takes the dog's place, again
without a frame of its own; undo gives the dog back."""

import folionne
from journey import Journey, colourful, colour_count

TOOL_BLUE = (0, 150, 220)   # the frames drawn on the writing tools' pictures


def difference(a, b, box):
    """The mean difference of two screenshots' pixels in a box (0 to 765)."""
    x0, y0, x1, y1 = box
    pa, pb = a.load(), b.load()
    total = n = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            total += sum(abs(p - q) for p, q in zip(pa[x, y][:3], pb[x, y][:3]))
            n += 1
    return total / max(1, n)


def menu_item(j, menu, item):
    x, y = j.find_text(menu, box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(item, box=(x - 40, y + 8, x + 600, y + 700))
    j.click(x, y)


with Journey("page_pictures") as j:
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    first = j.screenshot()
    w, h = first.size

    # A frame of words and pictures dragged on the page, with a word in it
    # (an empty frame left behind goes).
    tools = folionne.buttons_drawn_in(first, TOOL_BLUE, (0, 250, 100, h - 100))
    j.check(len(tools) >= 4, f"the writing tools bar's tools ({len(tools)} found)")
    top = (x0 + 60, y0 + 80, x0 + (x1 - x0) // 2, y0 + 300)
    j.click(*tools[1])
    j.drag(top[0], top[1], top[2], top[3])
    j.type("sol ")
    j.wait_until(lambda: colourful(j.screenshot(), top) > 50, "the word's picture", timeout=60)
    j.shot("frame-with-a-word")

    # Design mode: the page is laid out again beside the picture browser.
    j.key("ctrl+m")
    x, y = j.find_text(r"^Usar$", box=(w * 3 // 4, 60, w, 200), timeout=30)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page in design mode", timeout=30)
    d = folionne.page_box(j.screenshot())

    def on_page(px, py):
        return (d[0] + (px - x0) * (d[2] - d[0]) // (x1 - x0), d[1] + (py - y0) * (d[3] - d[1]) // (y1 - y0))

    fa, fb = on_page(top[0], top[1]), on_page(top[2], top[3])
    frame = (fa[0] + 6, fa[1] + 6, fb[0] - 6, fb[1] - 6)
    middle = ((frame[0] + frame[2]) // 2, (frame[1] + frame[3]) // 2)
    # Below and right of the frame: where a picture frame of its own, made
    # at the point let go on, would reach.
    beside = (middle[0], frame[3] + 12, min(d[2] - 10, frame[2] + (frame[2] - frame[0])), frame[3] + (frame[3] - frame[1]))

    # The frame selected and emptied.
    def choose(word):
        """The first picture the list page finds for a word, picked."""
        j.click(*list_page)
        bx, by = j.find_text(r"^Buscar$", box=(w * 3 // 4, 60, w, h), timeout=30)
        j.click(bx - 120, by)
        j.key("ctrl+a")
        j.type(word)
        j.key("Return")
        area = (bx - 200, by + 40, w - 10, h - 60)
        j.wait_until(lambda: colourful(j.screenshot(), area) > 100, f"the pictures of '{word}'", timeout=30)
        img = j.screenshot()
        px = img.load()
        cell = next((xx, yy) for yy in range(area[1], area[3]) for xx in range(area[0], area[2])
                    if max(px[xx, yy][:3]) - min(px[xx, yy][:3]) > 60)
        j.click(cell[0] + 10, cell[1] + 10)
        j.wait_until(lambda: colour_count(j.screenshot(), (255, 0, 0), box=area, tolerance=10) > 50,
                     "the picked cell on red", timeout=30)

    list_page = (x, y)
    # A picture given to the word at the caret: the word shows it in place
    # of its own (the sun), and the program goes on.
    word_pic = (frame[0], frame[1], frame[0] + 80, frame[1] + 45)
    sun = j.screenshot()
    choose("perro")
    j.click(frame[0] + 17, frame[1] + 52)
    j.wait_until(lambda: difference(j.screenshot(), sun, word_pic) > 20, "the dog on the word", timeout=30)
    j.shot("dog-on-the-word")
    j.check(program.running(), "the program still runs")

    j.click(*middle)
    menu_item(j, r"^Marcos", r"^del$")
    j.wait_until(lambda: colourful(j.screenshot(), frame) < 10, "the frame emptied", timeout=30)
    j.shot("frame-emptied")

    choose("perro")
    j.click(*middle)
    j.wait_until(lambda: colourful(j.screenshot(), frame) > 100, "the dog's picture in the frame", timeout=30)
    dog = j.shot("dog-fills-the-frame")
    j.check(colourful(dog, beside) < 10, "no frame of its own beside the frame")

    # The cat's picture, let go low in the frame, takes the dog's place.
    choose("gato")
    low = (frame[0] + (frame[2] - frame[0]) * 3 // 4, frame[1] + (frame[3] - frame[1]) * 3 // 4)
    j.click(*low)
    j.wait_until(lambda: difference(j.screenshot(), dog, frame) > 20, "another picture in the frame", timeout=30)
    cat = j.shot("cat-takes-its-place")
    j.check(colourful(cat, frame) > 100, "the cat's picture fills the frame")
    j.check(colourful(cat, beside) < 10, "still no frame beside the frame")

    # Undo: the dog again.
    j.click(*middle)
    j.key("ctrl+z")
    j.wait_until(lambda: difference(j.screenshot(), dog, frame) < 10, "the dog's picture back", timeout=30)
    j.shot("undone")
