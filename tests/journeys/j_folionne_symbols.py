"""A teacher writes Spanish words in a text frame of the page-layout
program and switches the paragraph to pictures (F10): each word shows its
symbol from the Spanish wordlist the program ships with, and so does a
word typed afterwards; the page is saved and opened again in a second run
with its symbols."""

import os

from journey import Journey, colour_count, ink

SPLASH = (185, 214, 226)   # the splash picture's background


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


def colourful(img, box):
    """Pixels in the box that are plainly coloured (not black, grey or
    white): symbols are drawn in colour, words and frames are not."""
    x0, y0, x1, y1 = box
    px = img.load()
    n = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = px[x, y][:3]
            if max(r, g, b) - min(r, g, b) > 60:
                n += 1
    return n


with Journey("folionne_symbols") as j:
    # The teacher's keyboard is a Spanish one.
    j._run(["setxkbmap", "es"])
    program = j.start("folionne")
    main = j.wait_window(r"^Folionne - \[Folionne1\]$", timeout=60)
    j.wait_active(r"^Folionne - \[Folionne1\]$")
    j.wait_until(lambda: colour_count(j.screenshot(), SPLASH, tolerance=12) < 2000,
                 "the splash gone after its time", timeout=60)
    x0, y0, x1, y1 = page_box(j.screenshot())
    # The frame and the band where its words and their symbols lie.
    frame = (x0 + 60, y0 + 80, x1 - 60, y0 + 380)
    j.key("ctrl+t")
    j.drag(frame[0], frame[1], frame[2], frame[1] + 120)
    band = (frame[0], frame[1] - 10, frame[2], frame[3])
    empty = ink(j.screenshot(), band)
    j.type("gato perro sol ")
    j.type("niño")
    j.wait_until(lambda: ink(j.screenshot(), band) > empty + 300, "the typed words in the frame", timeout=60)
    j.shot("words")
    j.check(colourful(j.screenshot(), band) < 50, "the words alone: no symbols in text mode")

    # Pictures: every word shows its symbol above it.
    j.key("F10")
    j.wait_until(lambda: colourful(j.screenshot(), band) > 400, "the words' symbols drawn in the frame", timeout=60)
    j.shot("symbols")

    # A word typed now gets its symbol as it is finished.
    before = colourful(j.screenshot(), band)
    j.type(" casa ")
    j.wait_until(lambda: colourful(j.screenshot(), band) > before + 100, "the new word's symbol", timeout=60)
    j.shot("one-more-word")

    # Saved, and opened again in a second run: the symbols are there.
    path = j.path("Documents", "animales.fnk")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    j.wait_window(r"^Folionne - \[animales\.fnk\]$")
    j.activate(main)
    j.key("alt+F4")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")

    again = j.start("folionne", path)
    j.wait_window(r"^Folionne - \[animales\.fnk\]$", timeout=60)
    j.wait_until(lambda: colour_count(j.screenshot(), SPLASH, tolerance=12) < 2000,
                 "the splash gone after its time", timeout=60)
    j.wait_until(lambda: colourful(j.screenshot(), band) > before + 100, "the saved words' symbols", timeout=60)
    j.shot("reopened")
    j.key("alt+F4")
    j.check(again.wait_exit(60) == 0, "the second run ends cleanly")
