"""A teacher makes a two-page worksheet in the page-layout program: a text
frame of Spanish words shown with their symbols, a picture taken from the
picture browser (which lists the pictures by their Spanish names and shows
one's name on a right click) and put on the page, a line drawn below it, a second page
with words of its own
(a third one inserted with the page bar and deleted again); saves it, closes it, opens it again from the file menu and prints it to a
PDF file, whose pages carry the words; a second run of the program opens
the same document unchanged."""

import hashlib
import os
import re

from PIL import ImageOps

import folionne
from journey import Journey, colourful, colour_count, ink

CELL = (230, 240, 240)     # the browser's first cells
WHITE = (255, 255, 255)
TITLE = r"^Folionne - \[ficha\.fnk\]$"


def first_cell(img, box):
    """The top left corner of the browser's first picture cell."""
    x0, y0, x1, y1 = box
    px = img.load()
    for y in range(y0, y1):
        for x in range(x0, x1):
            if px[x, y][:3] == CELL:
                return x, y
    return None


def menu_at(img, x, y):
    """The white box of a menu that opened at (x, y), padded with white, or
    None while none shows: read alone, its text is not mixed with the
    pictures around it."""
    img = img.convert("RGB")
    px = img.load()
    w, h = img.size
    start = None
    for d in range(30):
        for sx, sy in ((x + d, y + d), (x + d, y), (x, y + d)):
            if 0 <= sx < w and 0 <= sy < h and px[sx, sy] == WHITE:
                start = (sx, sy)
                break
        if start:
            break
    if not start:
        return None
    sx, sy = start
    x0, x1, y0, y1 = sx, sx, sy, sy
    while x0 > 0 and px[x0 - 1, sy] == WHITE:
        x0 -= 1
    while x1 < w - 1 and px[x1 + 1, sy] == WHITE:
        x1 += 1
    while y0 > 0 and px[x0, y0 - 1] == WHITE:
        y0 -= 1
    while y1 < h - 1 and px[x0, y1 + 1] == WHITE:
        y1 += 1
    return ImageOps.expand(img.crop((x0, y0, x1 + 1, y1 + 1)), border=12, fill=WHITE)


def colour_centre(img, colour, box):
    """The middle of the pixels of one colour in a box of the screen."""
    x0, y0, x1, y1 = box
    px = img.load()
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = px[x, y][:3]
            if abs(r - colour[0]) < 30 and abs(g - colour[1]) < 30 and abs(b - colour[2]) < 30:
                xs.append(x)
                ys.append(y)
    return (sum(xs) // len(xs), sum(ys) // len(ys)) if xs else None


def tool_button(img, box):
    """The middle of the line page's first tool button (one line): the
    line drawn in it is the page's topmost ink of the tools' colour, and
    its leftmost."""
    x0, y0, x1, y1 = box
    px = img.load()
    hits = [(x, y) for y in range(y0, y1) for x in range(x0, x1)
            if all(abs(a - b) < 8 for a, b in zip(px[x, y][:3], (30, 40, 70)))]
    top = min(y for _, y in hits)
    row = [(x, y) for x, y in hits if y < top + 40]
    left = min(x for x, _ in row)
    return left + 18, top + 18


def menu(j, top, item):
    """Chooses a menu item by reading the menu bar and the open menu."""
    x, y = j.find_text(top, box=(0, 16, 800, 46))
    j.click(x, y)
    x, y = j.find_text(item)
    j.click(x, y)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


with Journey("folionne_teacher") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    # One page at a time.
    x, y = j.find_text(r"^Ver$", box=(0, 16, 800, 46))
    j.click(x, y)
    x, y = j.find_text(r"^Dise")
    j.click(x, y)
    # The submenu opens beside the item: "1 página", not "2 páginas".
    x, y = j.find_text(r"^p.gina$", box=(x, y - 20, x + 500, y + 60))
    j.click(x, y)
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    j.shot("new-document")

    # Page 1: a text frame of Spanish words with their symbols.
    words = (x0 + 40, y0 + 60, x1 - 40, y0 + 260)
    j.key("ctrl+t")
    j.drag(words[0], words[1], words[2], words[1] + 100)
    j.type("el gato come pan ")
    j.wait_until(lambda: ink(j.screenshot(), words) > 300, "the typed words", timeout=60)
    plain = colourful(j.screenshot(), words)
    j.key("F10")
    j.wait_until(lambda: colourful(j.screenshot(), words) > plain + 150, "the words' symbols", timeout=60)
    symbols = colourful(j.screenshot(), words)
    j.shot("page-1-words")

    # A picture from the browser of design mode, put on the lower half of
    # the page with a click.
    lower = (x0 + 20, (y0 + y1) // 2, x1 - 20, y1 - 20)
    before = colourful(j.screenshot(), lower)
    w, h = j.screenshot().size
    right = (w * 3 // 4, 60, w - 4, h - 40)
    j.key("ctrl+m")
    x, y = j.find_text(r"^twemoji$", box=right, timeout=60)
    j.click(x, y - 30)     # the folder's picture, above its name
    # Its pictures fill the cells; the first one is at the top left.
    j.wait_until(lambda: colour_count(j.screenshot(), CELL, box=right, tolerance=3) > 3000,
                 "the folder's pictures in the browser", timeout=60)
    j.shot("browser-folder")
    cx, cy = first_cell(j.screenshot(), right)
    # The pictures go by their Spanish names: the first is the olive, whose
    # name a right click shows.
    j.click(cx + 30, cy + 30, button=3)
    # Read from the menu alone: tesseract misreads a box that takes in the
    # pictures around it as well.
    seen = [""]

    def named():
        menu = menu_at(j.screenshot(), cx + 30, cy + 30)
        seen[0] = j.read_text(img=menu) if menu else ""
        return re.search(r"aceituna", seen[0], re.IGNORECASE)
    j.wait_until(named, "the picture's name aceituna in its menu", timeout=30,
                 detail=lambda: f"read: {' '.join(seen[0].split())!r}")
    j.shot("browser-picture-name")
    j.key("Escape")
    j.click(cx + 30, cy + 30)
    j.wait_until(lambda: colour_count(j.screenshot(), (255, 0, 0), box=right, tolerance=10) > 500,
                 "the chosen picture marked red", timeout=30)
    j.shot("browser-picked")
    # The page sits further left beside the browser.
    d = folionne.page_box(j.screenshot())
    dlower = (d[0] + 20, (d[1] + d[3]) // 2, d[2] - 20, d[3] - 20)
    dbefore = colourful(j.screenshot(), dlower)
    j.click((dlower[0] + dlower[2]) // 2 - 60, dlower[1] + 60)
    j.wait_until(lambda: colourful(j.screenshot(), dlower) > dbefore + 300, "the picture on the page", timeout=60)
    j.check(colour_count(j.screenshot(), (255, 0, 0), box=right, tolerance=10) < 100,
            "the choice used up: no cell marked")
    j.shot("page-1-picture")

    # A line below the picture, with the one-line tool of the "Líneas" tab.
    x, y = j.find_text(r"^L.neas$", box=(right[0], 60, right[2], 160))
    j.click(x, y)
    j.wait_text(r"Dibujar", box=right)
    tx, ty = tool_button(j.screenshot(), right)
    j.click(tx, ty)
    ly = dlower[1] + 220
    dband = (dlower[0] + 30, ly - 8, dlower[2] - 30, ly + 8)
    bare = ink(j.screenshot(), dband)
    j.drag(dlower[0] + 50, ly, dlower[2] - 50, ly)
    j.wait_until(lambda: ink(j.screenshot(), dband) > bare + 150, "the line on the page", timeout=30)
    j.click(tx, ty)        # the tool put away
    j.shot("page-1-line")
    # The same place of the page in writing mode.
    band = (x0 + dband[0] - d[0], dband[1], x0 + dband[2] - d[0], dband[3])
    j.key("ctrl+m")
    j.wait_until(lambda: folionne.page_box(j.screenshot()) == (x0, y0, x1, y1), "the page back in writing mode", timeout=30)
    j.wait_until(lambda: colourful(j.screenshot(), lower) > before + 300, "the picture in writing mode", timeout=30)
    lined = ink(j.screenshot(), band)
    j.check(lined > 150, f"the line in writing mode ({lined})")

    # Page 2 (Page Up adds it), with words of its own.
    page1 = j.screenshot().crop((x0, y0, x1, y1))
    j.key("Prior")
    # (Inside the printable area's dotted red outline.)
    j.wait_until(lambda: colourful(j.screenshot(), (x0 + 40, y0 + 40, x1 - 40, y1 - 40)) < 50, "an empty second page",
                 timeout=30)
    j.key("ctrl+t")
    j.drag(words[0], words[1], words[2], words[1] + 100)
    j.type("la casa ")
    j.key("F10")
    j.wait_until(lambda: colourful(j.screenshot(), words) > 60, "the second page's symbols", timeout=60)
    j.shot("page-2-words")

    # The page bar: a page inserted after page 2, then deleted again.
    w, h = j.screenshot().size
    bar = (0, h - 90, w, h)
    x, y = colour_centre(j.screenshot(), (0, 140, 0), bar)     # the page with a green plus
    j.click(x - 6, y - 6)
    dialog = j.wait_window(r"^Insertar P")
    j.wait_text(r"Despu.s de p.gina 2", wid=dialog)
    j.shot("insert-pages")
    x, y = j.find_text(r"^Despu", wid=dialog)
    j.click(x, y)
    j.key("Return")
    j.wait_no_window(r"^Insertar P")
    x, y = colour_centre(j.screenshot(), (200, 0, 0), bar)     # the page with a red cross
    j.click(x - 6, y - 6)
    dialog = j.wait_window(r"^Eliminar p")
    j.key("ctrl+a")
    j.type("3")
    j.key("Tab", "ctrl+a")
    j.type("3")
    j.shot("delete-pages")
    j.key("Return")
    # Asked only because page 3 is there: the insert made it.
    j.wait_text(r"seguro de que desea eliminar", timeout=30)
    j.shot("delete-question")
    j.key("Return")
    j.wait_no_window(r"^Eliminar p")

    # Saved, closed, and opened again from the file menu.
    path = j.path("Documents", "ficha.fnk")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    j.key("ctrl+s")
    j.wait_active(r"^Guardar como$")
    j.type(path)
    j.key("Return")
    j.wait_file(path)
    j.wait_window(TITLE)
    saved = digest(path)
    menu(j, r"Archivo$", r"^Cerrar$")
    j.wait_no_window(TITLE)
    j.key("ctrl+o")
    j.wait_active(r"^Abrir")
    j.type(path)
    j.key("Return")
    j.wait_window(TITLE, timeout=60)
    j.wait_until(lambda: colourful(j.screenshot(), words) >= symbols - 20 and colourful(j.screenshot(), lower) > before + 300,
                 "page 1 with its symbols and picture again", timeout=60)
    j.check(ink(j.screenshot(), band) > lined // 2, "the line again")
    reopened = j.shot("reopened").crop((x0, y0, x1, y1))

    # Printed to a PDF file: two pages, each with its words.
    pdf = j.path("ficha.pdf")
    j.key("ctrl+p")
    dialog = j.wait_window(r"^(Print|Imprimir)$")
    j.shot("print-dialog")
    x, y = j.find_text(r"^(Output|salida)", wid=dialog)
    j.click(x + 150, y, repeat=3)
    j.key("ctrl+a")
    j.type(pdf)
    j.key("Return")
    j.wait_file(pdf, timeout=60)
    j.wait_until(lambda: j.pdf_pages(pdf) == 2, f"two pages in {pdf}", timeout=60)
    first = " ".join(j.pdf_text(pdf, 1, 1).split())
    second = " ".join(j.pdf_text(pdf, 2, 2).split())
    j.check("gato" in first and "casa" not in first, f"page 1 carries its words: {first!r}")
    j.check("casa" in second and "gato" not in second, f"page 2 carries its words: {second!r}")
    sheet = j.pdf_page_image(pdf, 1)
    j.check(colourful(sheet, (0, 0, sheet.width, sheet.height)) > 200, "the printed page 1 shows colour pictures")

    j.activate(main)
    j.key("alt+F4")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
    j.check(digest(path) == saved, "the document is as it was saved")

    # A second run: the same document, unchanged.
    again = j.start("folionne", path)
    j.wait_window(TITLE, timeout=60)
    folionne.wait_splash_gone(j)
    j.wait_until(lambda: colourful(j.screenshot(), lower) > before + 300, "page 1 with its picture", timeout=60)
    j.check(ink(j.screenshot(), band) > lined // 2, "the line in the second run")
    second_run = j.shot("second-run").crop((x0, y0, x1, y1))
    differ = sum(1 for a, b in zip(reopened.getdata(), second_run.getdata()) if a != b)
    j.check(differ < reopened.width * reopened.height // 100, f"page 1 as it was ({differ} pixels differ)")
    # The start-up preferences, looked at and closed without a change.
    menu(j, r"^Opciones$", r"^Preferencias$")
    sheet = j.wait_window(r"^Establecer Preferencias de Inicio$")
    j.wait_text(r"Botones y Ver", wid=sheet)
    j.shot("preferences", wid=sheet)
    x, y = j.find_text(r"exto/Gr", wid=sheet)
    j.click(x, y)
    j.wait_text(r"Modo de escritura de Texto", wid=sheet)
    j.shot("preferences-text-pictures", wid=sheet)
    j.key("Escape")
    j.wait_no_window(r"^Establecer Preferencias de Inicio$")
    j.key("alt+F4")
    j.check(again.wait_exit(60) == 0, "the second run ends cleanly")
    j.check(digest(path) == saved, "the document is unchanged after the second run")
