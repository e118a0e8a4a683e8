"""A teacher drags files from a file manager onto the page-layout program.
A worksheet is written and saved; at the next start a picture file dragged
onto the new document's page is placed where it is let go, the worksheet
dragged onto the window opens in a window of its own, and a wordlist
(neither a document nor a picture) dragged there changes nothing. The file
manager is a small window offering the files (the build's filedrag), driven
with the pointer like any other."""

import os
import re

from PIL import Image

import folionne
from journey import Journey, colour_count

RED = (230, 20, 20)


def words(j, box):
    return [re.sub(r"[^\w]", "", text) for text, _ in j.words_on_screen(box=box, block=True)]


def row_of(j, name, wid):
    """The middle of filedrag's row naming a file, on the screen."""
    return j.find_text(rf"^{re.escape(name)}$", wid=wid, timeout=30)


def drag_file(j, start, end):
    """Presses on a row and carries it to end in small steps, as a hand
    does (the drag starts once the pointer has moved a little), then lets
    go there."""
    (x0, y0), (x1, y1) = start, end
    j.mouse_down(x0, y0)
    for i in range(1, 25):
        j.move(x0 + (x1 - x0) * i / 24, y0 + (y1 - y0) * i / 24)
    j.move(x1 + 1, y1 + 1)
    j.move(x1, y1)
    j.mouse_up()


with Journey("folionne_dropped_files") as j:
    documents = j.path("Documents")
    os.makedirs(documents, exist_ok=True)
    picture = os.path.join(documents, "rojo.png")
    Image.new("RGB", (120, 90), RED).save(picture)
    wordlist = os.path.join(documents, "lista.tyk")
    with open(wordlist, "wb") as f:
        f.write(b"1\r\n")
    sheet = os.path.join(documents, "hoja.fnk")

    # ---- a worksheet written and saved
    program, wid = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()) is not None, "the new document's page", timeout=60)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    band = (x0 + 60, y0 + 80, x0 + (x1 - x0) * 2 // 3, y0 + 200)
    # Inside the frame's border: read with it, the words touching it are
    # lost.
    reading = (band[0] + 2, band[1] + 2, band[2] - 2, band[3] - 2)
    j.key("ctrl+t")
    j.drag(band[0], band[1], band[2], band[3])
    j.type("perro gato ")
    j.key("Return")
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(sheet)
    j.key("Return")
    j.wait_file(sheet)
    j.wait_window(r"^Folionne - \[hoja\.fnk\]$")
    j.key("alt+F4")
    j.check(program.wait_exit(60) == 0, "the first run ends cleanly")

    # ---- the next start, with the file manager beside it
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()) is not None, "the new document's page", timeout=60)
    page = folionne.page_box(j.screenshot())
    files = j.start("filedrag", picture, sheet, wordlist)
    source = j.wait_window(r"^filedrag$")
    j.wait_active(r"^filedrag$")
    j.shot("file-manager")

    # The picture, let go in the page's lower half, lands there.
    px0, py0, px1, py1 = page
    inside = (px0 + 40, py0 + 40, px1 - 40, py1 - 40)
    j.check(colour_count(j.screenshot(), RED, box=inside) < 200, "the page starts without the red picture")
    drop = ((px0 + px1) // 2, py0 + (py1 - py0) * 2 // 3)
    drag_file(j, row_of(j, "rojo.png", source), drop)
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=(drop[0] - 10, drop[1] - 10,
                                                                 drop[0] + 160, drop[1] + 130)) > 1500,
                 "the dropped picture on the page where it was let go", timeout=60)
    j.shot("picture-dropped")
    upper = (px0 + 40, py0 + 40, px1 - 40, (py0 + py1) // 2 - 40)
    j.check(colour_count(j.screenshot(), RED, box=upper) < 200, "nothing of it in the page's upper half")

    # The worksheet, dropped on the window, opens in a window of its own.
    j.activate(source)
    j.wait_active(r"^filedrag$")
    drag_file(j, row_of(j, "hoja.fnk", source), drop)
    j.wait_window(r"^Folionne - \[hoja\.fnk\]$", timeout=60)
    j.activate(main)
    j.wait_until(lambda: {"perro", "gato"} <= set(words(j, reading)), "the worksheet's words", timeout=60)
    j.shot("worksheet-dropped")

    # A wordlist is neither: no new window, no message.
    before = sorted(t for _, t in j.windows())
    j.activate(source)
    j.wait_active(r"^filedrag$")
    drag_file(j, row_of(j, "lista.tyk", source), drop)
    # The file manager hears the drop's answer (a third one) once it is over.
    j.wait_until(lambda: len(files.output().split()) == 3, "the drop of the wordlist over", timeout=30)
    j.shot("wordlist-dropped")
    j.check(sorted(t for _, t in j.windows()) == before, "no window opened or went for the wordlist")
    files.kill()

    # Closing: the worksheet is unchanged; the new document with the
    # picture asks to be saved.
    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"Guardar cambios", timeout=30)
    j.shot("save-question")
    j.check("Folionne1" in j.read_text(), "the question is about the new document")
    j.key("alt+n")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
