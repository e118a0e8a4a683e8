"""A teacher writes Spanish words in a text frame of the page-layout
program and switches the paragraph to pictures (F10): each word shows its
symbol from the Spanish wordlist the program ships with, and so does a
word typed afterwards; the page is saved and opened again in a second run
with its symbols and its wordlist, which the wordlist menu lists; the help
menu tells where the program keeps its files. Design mode shows the
shipped pictures in the browser on the right."""

import os

import folionne
from journey import Journey, colourful, ink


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


with Journey("folionne_symbols") as j:
    # The teacher's keyboard is a Spanish one.
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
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

    # Design mode: the shipped pictures in the browser on the right.
    # (The window's background is coloured too: the browser's grey panel
    # and its thumbnails change how much of that side is.)
    w, h = j.screenshot().size
    right = (w * 3 // 4, 80, w - 10, h - 40)
    writing = colourful(j.screenshot(), right)
    j.key("ctrl+m")
    j.wait_until(lambda: abs(colourful(j.screenshot(), right) - writing) > 2000, "the picture browser on the right",
                 timeout=60)
    j.wait_text(r"mulberry", box=right)
    j.shot("design-mode-browser")
    design = colourful(j.screenshot(), right)
    # Back in writing mode the format bar is there again, its frame no
    # longer chosen (a change of mode ends the selection).
    j.key("ctrl+m")
    j.wait_until(lambda: abs(colourful(j.screenshot(), right) - design) > 2000, "the browser gone in writing mode",
                 timeout=60)
    j.wait_text(r"Formato", box=right)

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
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: colourful(j.screenshot(), band) > before + 100, "the saved words' symbols", timeout=60)
    j.shot("reopened")

    # The document came back with its wordlist: the list in memory is the
    # program's Spanish one, and a word typed now gets its symbol.
    x, y = j.find_text(r"^Lista", box=(0, 16, 700, 46))
    j.click(x, y)
    x, y = j.find_text(r"^Mostrar$")
    j.click(x, y)
    j.wait_active(r"^Listas de palabras en memoria")
    j.wait_text(r"pellix a\.mox")
    j.shot("wordlists-in-memory")
    j.key("Return")
    j.wait_active(r"^Folionne - \[animales\.fnk\]$")

    # Where the program keeps its files.
    x, y = j.find_text(r"^Ayuda$", box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(r"^Localizaci")
    j.click(x, y)
    j.wait_active(r"^File Locations$")
    j.wait_text(r"folionne-shared")
    j.shot("file-locations")
    j.key("Return")
    j.wait_active(r"^Folionne - \[animales\.fnk\]$")
    j.key("alt+F4")
    j.check(again.wait_exit(60) == 0, "the second run ends cleanly")
