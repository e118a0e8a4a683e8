"""A teacher draws a text frame on a page of the page-layout program and
types Spanish text with a mistake in it: the misspelt word is boxed in red
once it is finished, the others are not. The spelling check ("Revisar
ortografía") shows the word in its window with suggestions; choosing one
and placing it ("Colocar") mends the text, the red box goes, and the next
error button ends the check with its message."""

import folionne
from journey import Journey, colour_count, ink

RED = (255, 0, 0)          # the spelling marks


def page_box(img):
    """The white page in the middle of the window: (x0, y0, x1, y1)."""
    w, h = img.size
    px = img.load()
    y = h // 2
    xs = [x for x in range(w) if px[x, y][:3] == (255, 255, 255)]
    x = min(xs) + 8
    y0 = y
    while y0 > 0 and px[x, y0 - 1][:3] == (255, 255, 255):
        y0 -= 1
    y1 = y
    while y1 < h - 1 and px[x, y1 + 1][:3] == (255, 255, 255):
        y1 += 1
    return min(xs), y0, max(xs), y1


def red_box(img, box):
    """The bounding box of the red mark inside box, or None."""
    px = img.load()
    xs, ys = [], []
    for y in range(box[1], box[3]):
        for x in range(box[0], box[2]):
            r, g, b = px[x, y][:3]
            if r > 200 and g < 80 and b < 80:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


with Journey("page_spelling") as j:
    j._run(["setxkbmap", "es"])
    title = folionne.FIRST_TITLE
    program, main = folionne.start(j)
    x0, y0, x1, y1 = page_box(j.screenshot())

    # A text frame drawn with the frame tool, and Spanish text typed in it.
    frame = (x0 + 60, y0 + 80, x1 - 60, y0 + 260)
    j.key("ctrl+t")
    j.drag(frame[0], frame[1], frame[2], frame[1] + 120)
    band = (frame[0], frame[1] - 10, frame[2], frame[3])
    empty = ink(j.screenshot(), band)
    j.type("el perro come una manzana ")
    j.wait_until(lambda: ink(j.screenshot(), band) > empty + 300, "the typed words in the frame", timeout=60)
    j.shot("correct-words")
    j.check(colour_count(j.screenshot(), RED, box=band, tolerance=40) < 5, "correct Spanish words are not marked")

    # A misspelt word is boxed in red once a space ends it.
    j.type("y bebe agua frezca")
    j.wait_until(lambda: ink(j.screenshot(), band) > empty + 500, "the next words typed", timeout=60)
    j.check(colour_count(j.screenshot(), RED, box=band, tolerance=40) < 5, "the word being typed is not marked yet")
    j.type(" ")
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=band, tolerance=40) > 30,
                 "the misspelt word boxed in red", timeout=30)
    j.shot("misspelt-word-marked")
    mark = red_box(j.screenshot(), band)
    # Where the word stands: its mark, a little wider (the mended word is
    # read there).
    word_box = (mark[0] - 30, mark[1] - 2, mark[2] + 40, mark[3] + 2)

    # The spelling check: its window shows the word and the suggestions.
    x, y = j.find_text(r"^Texto$", box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(r"^Revisar", box=(x - 40, y + 8, x + 400, y + 240))
    j.click(x, y)
    check = j.wait_window(r"^Sugerencias ortogr", timeout=30)
    # The unknown word in its field at the window's top (read on the
    # screen: the window's own reported place can leave its top out).
    cx, cy, cw, ch = j.geometry(check)
    j.wait_text(r"\bfrezca\b", box=(cx, 60, cx + cw, cy + ch))
    j.shot("suggestions")

    # "fresca" chosen and placed: the text is mended, the mark gone.
    x, y = j.find_text(r"^fresca$", wid=check)
    j.click(x, y)
    x, y = j.find_text(r"^Colocar$", wid=check)
    j.click(x, y)
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=band, tolerance=40) < 5,
                 "the red box gone from the mended word", timeout=30)
    j.find_text(r"^fresca$", box=word_box)
    j.shot("word-replaced")

    # No error left: the check ends with its message and closes its window.
    x, y = j.find_text(r"^Siguiente", wid=check)
    j.click(x, y)
    j.wait_text(r"Finaliz", timeout=30)
    j.shot("check-finished")
    j.key("Return")
    j.wait_no_window(r"^Sugerencias ortogr", timeout=30)
    j.wait_active(title)
    j.activate(main)
    j.key("alt+F4")
    # Closing a changed document asks whether to save it: no.
    j.wait_text(r"Guardar", timeout=30)
    x, y = j.find_text(r"^\W*No$")
    j.click(x, y)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
