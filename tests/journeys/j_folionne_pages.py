"""A teacher repeats a heading on the pages of a worksheet in the
page-layout program: the first page, holding the heading, is copied
("Copiar página actual") and pasted ("Pegar página") onto the pages typed
as "2-3", which are added with the heading on them and its place locked.
Asked which page is numbered 1 ("Iniciar números de página en..."), a 0
is refused with the pages the document has. In design mode the heading is
selected and the dialogs that copy it to pages ("Pegar Marcos y Líneas"),
set its format ("Establecer Formato del Marco") and make it a master
element ("Elementos de Páginas Maestros") are looked at and closed without
a change."""

import folionne
from journey import Journey, ink


def menu(j, top, item, sub=None):
    """Chooses a menu item (in a submenu when sub is given) by reading the
    menu bar and the open menu below its title; the patterns match single
    words as they are read."""
    x, y = j.find_text(top, box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(item, box=(max(0, x - 80), y + 10, x + 520, y + 600))
    j.click(x, y)
    if sub:
        x, y = j.find_text(sub, box=(x, y - 20, x + 600, y + 80))
        j.click(x, y)


def paste_page(j):
    """"Editar" / "Pegar página": the item between "Copiar página actual"
    and "Iniciar números de página en...", whose first word "Pegar" the
    menu's "Pegar" also has."""
    x, y = j.find_text(r"^Editar$", box=(0, 16, 900, 46))
    j.click(x, y)
    menu_box = (max(0, x - 80), y + 10, x + 520, y + 600)
    _, above = j.find_text(r"^actual$", box=menu_box)
    bx, below = j.find_text(r"^Iniciar$", box=menu_box)
    j.click(bx, (above + below) // 2)


# Window titles are matched by their unaccented start: the window manager
# may hand an accented letter over as a letter and its accent.
with Journey("folionne_pages") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    # One page at a time.
    menu(j, r"^Ver$", r"^Dise", r"^p.gina$")
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())
    heading = (x0 + 40, y0 + 40, x1 - 40, y0 + 160)

    # The heading, on page 1.
    j.key("ctrl+t")
    j.drag(heading[0], heading[1] + 10, heading[2], heading[1] + 90)
    j.type("ficha de trabajo ")
    j.wait_until(lambda: ink(j.screenshot(), heading) > 300, "the heading's words", timeout=60)
    written = ink(j.screenshot(), heading)
    j.shot("heading")

    # The page copied and pasted onto pages 2 and 3, which do not exist
    # yet; a semicolon typed is not taken.
    menu(j, r"^Editar$", r"^actual$")
    paste_page(j)
    dialog = j.wait_window(r"^Pegar P")
    j.wait_text(r"Bloquear la posici.n de todos", wid=dialog)
    j.type("2-3;")
    x, y = j.find_text(r"^posici", wid=dialog)
    j.click(x, y)
    j.shot("paste-page", wid=dialog)
    j.key("Return")
    j.wait_no_window(r"^Pegar P")
    # Back to page 1 (Page Down stops there), then on through the pages.
    j.key("Next", "Next", "Next")
    for page in (2, 3):
        j.key("Prior")
        j.wait_until(lambda: ink(j.screenshot(), heading) > written // 2,
                     f"the heading on page {page}", timeout=60)
    j.shot("page-3-heading")
    # Page 3 was the last: turning on adds an empty page 4.
    j.key("Prior")
    j.wait_until(lambda: ink(j.screenshot(), heading) < written // 4, "an empty page 4", timeout=60)
    j.key("Next")
    j.wait_until(lambda: ink(j.screenshot(), heading) > written // 2, "page 3 again", timeout=60)

    # The page numbered 1: 0 is no page of the document's four.
    menu(j, r"^Editar$", r"^Iniciar$")
    dialog = j.wait_window(r"^Comenzar n")
    j.wait_text(r"entre 1 y 4", wid=dialog)
    j.shot("page-numbers", wid=dialog)
    j.key("ctrl+a")
    j.type("0")
    j.key("Return")
    j.wait_text(r"Por favor introduzca un n.mero v.lido entre 1 y 4", timeout=30)
    j.shot("page-numbers-refused")
    j.key("Return")
    j.check(j.windows(r"^Comenzar n"), "the dialog stays open after the refusal")
    j.key("Escape")
    j.wait_no_window(r"^Comenzar n")

    # Design mode: the heading selected, then the dialogs that copy it to
    # pages and make it a master element, each closed without a change.
    j.key("ctrl+m")
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page in design mode", timeout=30)
    d = folionne.page_box(j.screenshot())
    # The frame, drawn 10 pixels into the heading's box, has shrunk to its
    # one line of words: a click 22 pixels into the box is on its words.
    j.click(d[0] + (heading[0] - x0) + 60, heading[1] + 22)
    menu(j, r"^Marcos", r"^p.ginas")
    dialog = j.wait_window(r"^Pegar Marcos y L")
    j.wait_text(r"elemento maestro en todas", wid=dialog)
    j.shot("paste-frames", wid=dialog)
    j.key("Escape")
    j.wait_no_window(r"^Pegar Marcos y L")
    # The frame format sheet of the selected heading, looked at and
    # closed.
    menu(j, r"^Marcos", r"^Formato")
    sheet = j.wait_window(r"^Establecer Formato del Marco$")
    j.wait_text(r"Establezca el formato", wid=sheet)
    j.shot("frame-format", wid=sheet)
    j.key("Escape")
    j.wait_no_window(r"^Establecer Formato del Marco$")
    menu(j, r"^Marcos", r"^maestros$", r"^Crear$")
    dialog = j.wait_window(r"^Elementos de P")
    j.wait_text(r"Comenzar desde la p.gina actual", wid=dialog)
    j.shot("master-elements", wid=dialog)
    j.key("Escape")
    j.wait_no_window(r"^Elementos de P")

    j.activate(main)
    j.key("alt+F4")
    # The changed document asks to be saved: not now.
    j.wait_text(r"Guardar cambios", timeout=30)
    j.shot("save-question")
    j.key("alt+n")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
