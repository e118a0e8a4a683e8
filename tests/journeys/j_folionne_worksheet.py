"""A teacher's worksheet in the page-layout program, from a fresh start to
the printed page: a bold title, Spanish text written with its symbols in
which a misspelt word is put right through the spelling suggestions
window, a table made from a frame, a picture from the picture browser made
larger by dragging its frame's corner, and a speech bubble; saved, the
program closed, the worksheet opened again from the command line and
printed to a PDF file, whose page is looked at and whose text is checked;
closing after printing asks nothing (it once asked "¿Guardar cambios?")."""

import os
import re
import time

import folionne
from journey import Journey, colourful, colour_count, ink

TOOL_BLUE = (0, 150, 220)    # the frames drawn on the writing tools' pictures
WAVE = (210, 30, 30)         # the spelling button's red wave
RED = (255, 0, 0)            # the spelling marks, the browser's chosen cell
CELL = (230, 240, 240)       # the browser's picture cells
TITLE = r"^Folionne - \[ficha\.fnk\]$"


def centre_of(img, colour, box, tolerance=20):
    x0, y0, x1, y1 = box
    px = img.load()
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if all(abs(a - b) <= tolerance for a, b in zip(px[x, y][:3], colour)):
                xs.append(x)
                ys.append(y)
    return (sum(xs) // len(xs), sum(ys) // len(ys)) if xs else None


def first_cell(img, box):
    x0, y0, x1, y1 = box
    px = img.load()
    for y in range(y0, y1):
        for x in range(x0, x1):
            if px[x, y][:3] == CELL:
                return x, y
    return None


def menu(j, top, item):
    x, y = j.find_text(top, box=(0, 16, 800, 46))
    j.click(x, y)
    x, y = j.find_text(item, box=(x - 40, y + 8, x + 600, y + 600))
    j.click(x, y)


def read_words(j, box):
    return [re.sub(r"[^\w]", "", t) for t, _ in j.words_on_screen(box=box, block=True)]


with Journey("folionne_worksheet") as j:
    j._run(["setxkbmap", "es"])
    # Autosaves every ten seconds, so that one comes round while the
    # teacher only prints.
    settings = j.path(".config", "Pellix", "Vantrel_Sp", "Folionne.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write("[Application]\nRecoverSaveTime=0\n")
    program, main = folionne.start(j)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    img = j.shot("new-document")
    w, h = img.size
    tools = folionne.buttons_drawn_in(img, TOOL_BLUE, (0, 250, 100, h - 100))
    j.check(len(tools) >= 4, f"the writing tools ({len(tools)} found)")

    # ---- the title: words alone, made bold
    title = (x0 + 50, y0 + 45, x1 - 50, y0 + 110)
    j.click(*tools[2])
    j.drag(title[0], title[1], title[2], title[3])
    j.type("Los animales")
    plain = ink(j.screenshot(), title)
    j.key("shift+Home")
    j.key("ctrl+b")
    j.wait_until(lambda: ink(j.screenshot(), title) > plain + 40, "the title bold", timeout=30)
    j.key("End")
    j.shot("title")

    # ---- the text: words with their symbols, one misspelt
    text = (x0 + 50, y0 + 130, x1 - 50, y0 + 330)
    j.click(*tools[0])
    j.drag(text[0], text[1], text[2], text[1] + 120)
    j.type("El perro come. Hace buen tienpo hoy.")
    j.wait_until(lambda: colourful(j.screenshot(), text) > 100, "the words' symbols", timeout=60)
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=text, tolerance=40) > 30,
                 "the misspelt word marked", timeout=60)
    j.shot("text-with-symbols")
    # The speech and spelling bar's spelling button: the suggestions window
    # offers "tiempo" for "tienpo"; "Colocar" puts it in the word's place.
    img = j.screenshot()
    spell = centre_of(img, WAVE, (0, 40, w, 110))
    j.check(spell is not None, "the spelling button on the bar")
    j.click(*spell)
    check = j.wait_window(r"^Sugerencias ortogr", timeout=30)
    cx, cy, cw, ch = j.geometry(check)
    j.wait_text(r"\btienpo\b", box=(cx, cy, cx + cw, cy + ch))
    x, y = j.find_text(r"^tiempo$", wid=check)
    j.click(x, y)
    x, y = j.find_text(r"^Colocar$", wid=check)
    j.click(x, y)
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=text, tolerance=40) < 5,
                 "the mark gone from the mended word", timeout=30)
    x, y = j.find_text(r"^Salir$", wid=check)
    j.click(x, y)
    j.wait_no_window(r"^Sugerencias ortogr", timeout=30)
    j.wait_until(lambda: "tiempo" in read_words(j, text) and "tienpo" not in read_words(j, text),
                 "tiempo in the misspelt word's place", timeout=30,
                 detail=lambda: str(read_words(j, text)))
    j.shot("text-mended")

    # ---- a table made from a frame of its own
    table = (x0 + 50, y0 + 360, x0 + (x1 - x0) // 2, y0 + 470)
    j.click(*tools[3])
    j.drag(table[0], table[1], table[2], table[3])
    j.type("uno")
    menu(j, r"^Marcos", r"^Crear$")
    dialog = j.wait_window(r"^Crear una Tabla$", timeout=30)
    j.shot("create-table")
    j.key("Return")
    j.wait_no_window(r"^Crear una Tabla$", timeout=30)
    bare_table = ink(j.screenshot(), (table[0], table[1], x1 - 40, y1 - 40))
    j.shot("table")

    # ---- a picture from the browser (design mode), made larger by its corner
    right = (w * 3 // 4, 60, w - 4, h - 40)
    j.key("ctrl+m")
    x, y = j.find_text(r"^twemoji$", box=right, timeout=60)
    j.click(x, y - 30)
    j.wait_until(lambda: colour_count(j.screenshot(), CELL, box=right, tolerance=3) > 3000,
                 "the folder's pictures in the browser", timeout=60)
    cx, cy = first_cell(j.screenshot(), right)
    j.click(cx + 30, cy + 30)
    j.wait_until(lambda: colour_count(j.screenshot(), RED, box=right, tolerance=10) > 500,
                 "the chosen picture marked", timeout=30)
    d = folionne.page_box(j.screenshot())
    # The lower half of the page, below the table.
    area = (d[0] + 20, d[1] + (d[3] - d[1]) * 11 // 20, d[2] - 20, d[3] - 40)
    spot = ((d[0] + d[2]) // 2, d[1] + (d[3] - d[1]) * 13 // 20)
    before = colourful(j.screenshot(), area)
    j.click(*spot)
    j.wait_until(lambda: colourful(j.screenshot(), area) > before + 300, "the picture on the page", timeout=60)
    small = colourful(j.screenshot(), area)
    j.shot("picture")
    # The new picture frame is selected: its bottom right handle is the
    # lowest, rightmost black pixel of that part of the page.
    img = j.screenshot()
    px = img.load()
    black = [(x, y) for y in range(area[1], area[3]) for x in range(area[0], area[2]) if px[x, y][:3] == (0, 0, 0)]
    bx, by = max(black, key=lambda p: p[0] + p[1])
    j.drag(bx - 2, by - 2, bx + 90, by + 90, steps=20)
    j.wait_until(lambda: colourful(j.screenshot(), area) > small * 3 // 2, "the picture drawn larger with its frame",
                 timeout=30)
    j.shot("picture-larger")
    j.key("ctrl+m")
    j.wait_until(lambda: folionne.page_box(j.screenshot()) == (x0, y0, x1, y1), "writing mode again", timeout=30)

    # ---- a speech bubble from the callouts' palette
    img = j.screenshot()
    tools = folionne.buttons_drawn_in(img, TOOL_BLUE, (0, 250, 100, h - 100))
    j.click(tools[3][0], tools[3][1] + (tools[3][1] - tools[2][1]) + 8)
    palette = j.wait_window(r"^Llamadas de texto$", timeout=30)
    hx, hy = j.find_text(r"^Hablar$", wid=palette)
    j.click(hx + 30, hy + 50)
    bubble = (x0 + 60, y1 - 220, x0 + 260, y1 - 110)
    bare = ink(j.screenshot(), bubble)
    j.drag(bubble[0] + 10, bubble[1] + 10, bubble[2] - 10, bubble[3] - 10)
    j.wait_no_window(r"^Llamadas de texto$", timeout=30)
    j.wait_until(lambda: ink(j.screenshot(), bubble) > bare + 800, "the speech bubble on the page", timeout=30)
    j.type("Hola")
    j.shot("worksheet")

    # ---- saved, and the program closed
    path = j.path("Documents", "ficha.fnk")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    j.wait_window(TITLE)
    j.key("alt+F4")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly after saving")

    # ---- opened again from the command line, printed to a PDF file
    again = j.start("folionne", path)
    j.wait_window(TITLE, timeout=60)
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: colourful(j.screenshot(), text) > 100, "the text's symbols again", timeout=60)
    j.shot("reopened")
    reopened_at = time.monotonic()
    pdf = j.path("ficha.pdf")
    j.key("ctrl+p")
    dialog = j.wait_window(r"^(Print|Imprimir)$")
    x, y = j.find_text(r"^(Output|salida)", wid=dialog)
    j.click(x + 150, y, repeat=3)
    j.key("ctrl+a")
    j.type(pdf)
    j.key("Return")
    j.wait_file(pdf, timeout=60)
    j.wait_until(lambda: j.pdf_pages(pdf) >= 1, f"a page in {pdf}", timeout=60)
    printed = " ".join(j.pdf_text(pdf, 1, 1).split())
    for word in ("Los animales", "perro", "come", "tiempo", "uno", "Hola"):
        j.check(word in printed, f"the printed page carries {word!r}: {printed!r}")
    j.check("tienpo" not in printed, f"the misspelling is not printed: {printed!r}")
    sheet = j.pdf_page_image(pdf, 1)
    j.check(colourful(sheet, (0, 0, sheet.width, sheet.height)) > 300, "the printed page shows the pictures in colour")

    # Only printed (and left open past an autosave's time): closing asks
    # nothing.
    j.wait_until(lambda: time.monotonic() - reopened_at > 15, "an autosave's time passed", timeout=60)
    j.key("alt+F4")
    j.check(again.wait_exit(60) == 0, "the program ends without asking to save after only printing")
