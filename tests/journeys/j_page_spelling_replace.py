"""A teacher writes "Hace buen tiepo." in a frame of words and pictures of
the page-layout program and corrects it in the spelling window
("Sugerencias ortográficas"): "Colocar" with no suggestion chosen changes
nothing; with "tiempo" chosen it puts the word in the misspelt one's place,
before the full stop, with its picture, and "buen" keeps its own; the
window's "Deshacer" brings exactly "tiepo." back. Before, "Colocar" left
"Hace buen . tiempo" (the word after the full stop, without a picture, and
"buen" damaged)."""

import re

import folionne
from journey import Journey, colour_count, ink

TOOL_BLUE = (0, 150, 220)   # the frames drawn on the writing tools' pictures
RED = (255, 0, 0)           # the spelling marks


def line_text(j, box):
    """The words read in a box, joined by blanks."""
    return " ".join(t for t, _ in j.words_on_screen(box=box))


with Journey("page_spelling_replace") as j:
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    first = j.screenshot()
    w, h = first.size

    # A frame of words and pictures, and the sentence with its mistake.
    tools = folionne.buttons_drawn_in(first, TOOL_BLUE, (0, 250, 100, h - 100))
    j.check(len(tools) >= 4, f"the writing tools bar's tools ({len(tools)} found)")
    frame = (x0 + 40, y0 + 60, x1 - 40, y0 + 320)
    j.click(*tools[1])
    j.drag(frame[0], frame[1], frame[2], frame[1] + 200)
    j.type("Hace buen tiepo.")
    j.key("Return")
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=frame, tolerance=40) > 30,
                 "the misspelt word boxed in red", timeout=60)
    # (Read through the red box, the word's last letter may read amiss.)
    j.wait_until(lambda: re.search(r"Hace\s+buen\s+tiep", line_text(j, frame)), "the sentence on the page",
                 timeout=30, detail=lambda: line_text(j, frame))
    bx, by = j.find_text(r"^buen$", box=frame)
    # The picture above "buen", which every step below must leave alone.
    above_buen = (bx - 40, frame[1], bx + 40, by - 12)
    buen_picture = ink(j.screenshot(), above_buen)
    j.check(buen_picture > 40, f"'buen' shows its picture ({buen_picture})")
    tx, ty = j.find_text(r"^tiep", box=frame)
    above_word = (tx - 50, frame[1], tx + 50, ty - 12)
    j.shot("misspelt")

    x, y = j.find_text(r"^Texto$", box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(r"^Revisar", box=(x - 40, y + 8, x + 400, y + 240))
    j.click(x, y)
    check = j.wait_window(r"^Sugerencias ortogr", timeout=30)
    cx, cy, cw, ch = j.geometry(check)
    j.wait_text(r"\btiepo\b", box=(cx, 60, cx + cw, cy + ch))

    shown = j.shot("check-open")

    # "Colocar" with nothing chosen changes nothing: what the next steps
    # read shows that nothing was taken out or added.
    x, y = j.find_text(r"^Colocar$", wid=check)
    j.click(x, y)

    # "tiempo" chosen and placed: in the misspelt word's place, before the
    # full stop, with a picture of its own.
    x, y = j.find_text(r"^tiempo$", wid=check)
    j.click(x, y)
    x, y = j.find_text(r"^Colocar$", wid=check)
    j.click(x, y)
    j.wait_until(lambda: re.search(r"Hace\s+buen\s+tiempo\.", line_text(j, frame)), "the word in its place",
                 timeout=30, detail=lambda: line_text(j, frame))
    j.wait_until(lambda: ink(j.screenshot(), above_word) > 40, "the placed word's picture", timeout=30)
    placed = j.shot("word-placed")
    j.check(colour_count(placed, RED, box=frame, tolerance=40) < 5, "no red mark left")
    j.check(ink(placed, above_buen) >= buen_picture * 0.8, "'buen' keeps its picture")

    # "Deshacer" undoes exactly that: "tiepo." again, marked, without a
    # picture; "buen" as before.
    x, y = j.find_text(r"^Deshacer$", wid=check)
    j.click(x, y)
    word_picture = ink(shown, above_word)

    def as_before():
        img = j.screenshot()
        return (colour_count(img, RED, box=frame, tolerance=40) > 30
                and ink(img, above_word) <= word_picture + 10 and ink(img, above_buen) >= buen_picture * 0.8)
    j.wait_until(as_before, "the misspelt word back, marked, without a picture, 'buen' with its own", timeout=30,
                 detail=lambda: line_text(j, frame))
    j.shot("replacement-undone")

    x, y = j.find_text(r"^Salir$", wid=check)
    j.click(x, y)
    j.wait_no_window(r"^Sugerencias ortogr", timeout=30)
    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"Guardar", timeout=30)
    x, y = j.find_text(r"^\W*No$")
    j.click(x, y)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
