"""A teacher lays a worksheet out on landscape Letter paper in the
page-layout program: "Configurar Documento..." and its "Establecer tamaño
de papel" ask "Configurar impresión", where "Carta" and "Horizontal" are
chosen; the page takes Letter's proportions, landscape (the paper question
once ignored the orientation chosen in it). Turned back to "Vertical" in
"Configurar Documento..." alone, the page is Letter upright."""

import folionne
from journey import Journey


def menu_item(j, top, item):
    x, y = j.find_text(top, box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(item, box=(max(0, x - 80), y + 10, x + 520, y + 600))
    j.click(x, y)


def proportions(j):
    box = folionne.page_box(j.screenshot())
    if not box:
        return None
    x0, y0, x1, y1 = box
    return (x1 - x0) / max(1, y1 - y0)


with Journey("folionne_paper") as j:
    program, main = folionne.start(j)
    j.wait_until(lambda: proportions(j), "the new document's page", timeout=60)
    start = proportions(j)
    j.check(0.66 < start < 0.75, f"the new document's page is A4 upright ({start:.3f})")

    menu_item(j, r"^Archivo$", r"^Documento")
    setup = j.wait_window(r"^Configurar documento$")
    x, y = j.find_text(r"^Establecer$", wid=setup)
    j.click(x, y)
    paper = j.wait_window(r"^Configurar impresi")
    j.wait_text(r"Vertical", wid=paper)
    j.shot("paper-question")
    x, y = j.find_text(r"^A4$", wid=paper)
    j.click(x, y)
    x, y = j.find_text(r"^Carta$", timeout=30)
    j.click(x, y)
    j.wait_text(r"Carta", wid=paper)
    x, y = j.find_text(r"^Horizontal$", wid=paper)
    j.click(x, y)
    j.shot("letter-chosen", wid=paper)
    j.key("Return")
    j.wait_no_window(r"^Configurar impresi")

    # Letter, landscape: 11 by 8.5 inches (A4 landscape is 1.414).
    j.wait_until(lambda: (proportions(j) or 0) > 1.2, "the page turned", timeout=30)
    turned = proportions(j)
    j.shot("letter-landscape")
    j.check(1.26 < turned < 1.33, f"the page has Letter's proportions, landscape ({turned:.3f})")

    menu_item(j, r"^Archivo$", r"^Documento")
    setup = j.wait_window(r"^Configurar documento$")
    x, y = j.find_text(r"^Vertical$", wid=setup)
    j.click(x, y)
    j.key("Return")
    j.wait_no_window(r"^Configurar documento$")
    j.wait_until(lambda: (proportions(j) or 9) < 1, "the page upright again", timeout=30)
    upright = proportions(j)
    j.shot("letter-upright")
    j.check(0.74 < upright < 0.81, f"the page is Letter upright ({upright:.3f})")

    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"Guardar cambios", timeout=30)
    j.key("alt+n")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
