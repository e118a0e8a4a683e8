"""The page-layout program's bars follow the person's choices from the
"Ver" menu: "Modo Pizarra" puts the standard bar with the speech and
spelling bar at the bottom edge, and takes them back to the top;
"Elemental" leaves out the mode bar ("Crear", "Ajustar") and "Avanzada"
brings it back; "Utilizar botones más pequeños" makes the bars' buttons
smaller, and the item then offers larger ones again. In design mode the
"Avanzada" set's "Usar Lista" tab finds the dog's pictures by the word
"perro"; the one clicked goes onto the page with the next click there. The
shipped picture list ("Lista de imágenes") finds a toothbrush by its name
"cepillo de dientes", which the document's symbol list does not know."""

import folionne
from journey import Journey, colourful, colour_count

GREEN = (0, 140, 0)        # the new-document button's cross
PENCIL = (240, 190, 40)    # the mode bar's writing-mode pencil


def mode_bar_shown(img):
    return colour_count(img, PENCIL, box=(0, 60, 90, 320), tolerance=8) > 40


def new_button(img):
    """The middle of the new-document button's green cross: the green
    pixels of the window's first 90 columns away from the left bar."""
    w, h = img.size
    px = img.load()
    xs, ys = [], []
    for y in list(range(30, 120)) + list(range(h - 120, h)):
        for x in range(0, 90):
            r, g, b = px[x, y][:3]
            if abs(r - GREEN[0]) < 20 and abs(g - GREEN[1]) < 20 and abs(b - GREEN[2]) < 20:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return sum(xs) // len(xs), sum(ys) // len(ys), max(xs) - min(xs)


def menu_item(j, menu, *items):
    x, y = j.find_text(menu, box=(0, 16, 900, 46))
    j.click(x, y)
    for item in items:
        x, y = j.find_text(item, box=(x - 40, y + 8, x + 600, y + 600))
        j.click(x, y)


with Journey("folionne_button_sets") as j:
    program, main = folionne.start(j)
    _, h = j.screenshot().size
    top = new_button(j.screenshot())
    j.check(top is not None and top[1] < 120, f"the standard bar at the top ({top})")

    # Whiteboard mode: the top row goes to the bottom edge.
    menu_item(j, r"^Ver$", r"^Pizarra$")
    j.wait_until(lambda: (new_button(j.screenshot()) or (0, 0))[1] > h - 120,
                 "the standard bar at the bottom edge", timeout=30)
    j.shot("whiteboard")
    menu_item(j, r"^Ver$", r"^Pizarra$")
    j.wait_until(lambda: (new_button(j.screenshot()) or (0, h))[1] < 120,
                 "the standard bar back at the top", timeout=30)

    # "Elemental": no mode bar; "Avanzada" brings it back.
    j.check(mode_bar_shown(j.screenshot()), "the mode bar's writing button")
    menu_item(j, r"^Ver$", r"^Botones$", r"^Elemental$")
    j.wait_until(lambda: not mode_bar_shown(j.screenshot()), "the mode bar gone", timeout=30)
    j.shot("elementary")
    # "Avanzada" is the row above "Intermedia" (the one under the pointer
    # is read less surely).
    menu_item(j, r"^Ver$", r"^Botones$")
    xi, yi = j.find_text(r"^Intermedia$")
    _, yb = j.find_text(r"^B.sica$")
    j.click(xi, yi - (yb - yi))
    j.wait_until(lambda: mode_bar_shown(j.screenshot()), "the mode bar back", timeout=30)

    # Smaller buttons, and the item offers larger ones again.
    large = new_button(j.screenshot())[2]
    menu_item(j, r"^Ver$", r"^Utilizar$")
    j.wait_until(lambda: (new_button(j.screenshot()) or (0, 0, large))[2] < large - 2,
                 "the buttons smaller", timeout=30)
    j.shot("small-buttons")
    x, y = j.find_text(r"^Ver$", box=(0, 16, 900, 46))
    j.click(x, y)
    j.wait_text(r"botones m.s grandes", box=(x - 40, y + 8, x + 600, y + 600))
    j.key("Escape")

    # Back to large buttons; design mode's "Usar Lista".
    menu_item(j, r"^Ver$", r"^Utilizar$")
    j.wait_until(lambda: (new_button(j.screenshot()) or (0, 0, 0))[2] >= large - 2, "the buttons large again", timeout=30)
    img = j.screenshot()
    w, h = img.size
    page = folionne.page_box(img)
    j.key("ctrl+m")
    x, y = j.find_text(r"^Usar$", box=(w * 3 // 4, 60, w, 200), timeout=30)
    j.click(x, y)
    x, y = j.find_text(r"^Buscar$", box=(w * 3 // 4, 60, w, h), timeout=30)
    j.click(x - 120, y)
    j.type("perro")
    j.key("Return")
    # The pictures below, across the panel (which starts left of the
    # word's field).
    area = (x - 200, y + 40, w - 10, h - 60)
    j.wait_until(lambda: colourful(j.screenshot(), area) > 100, "the dog's pictures in the list page", timeout=30)
    j.shot("list-page")
    # The first picture's cell: the top left of what is drawn.
    img = j.screenshot()
    px = img.load()
    first = next((xx, yy) for yy in range(area[1], area[3]) for xx in range(area[0], area[2])
                 if max(px[xx, yy][:3]) - min(px[xx, yy][:3]) > 60)
    j.click(first[0] + 10, first[1] + 10)
    j.wait_until(lambda: colour_count(j.screenshot(), (255, 0, 0), box=area, tolerance=10) > 50,
                 "the picked cell on red", timeout=30)
    inside = (page[0] + 40, page[1] + 300, page[2] - 40, page[1] + 600)
    before = colourful(j.screenshot(), inside)
    j.click((inside[0] + inside[2]) // 2, inside[1] + 100)
    j.wait_until(lambda: colourful(j.screenshot(), inside) > before + 100, "the dog's picture on the page", timeout=30)
    j.shot("picture-placed")

    # The shipped picture list ("Lista de imágenes") finds pictures the
    # document's symbol list has no word for: a toothbrush by its Spanish
    # name.
    j.click(x - 120, y)
    j.key("ctrl+a")
    j.type("cepillo de dientes")
    j.key("Return")
    j.wait_until(lambda: colourful(j.screenshot(), area) < 20, "nothing found in the symbol list", timeout=30)
    rx, ry = j.find_text(r"im.genes$", box=(x - 220, 60, w, y), timeout=30)
    j.click(rx, ry)
    j.click(x, y)
    # (a thin picture: a few dozen coloured pixels of the sample)
    j.wait_until(lambda: colourful(j.screenshot(), area) > 25, "the toothbrush from the picture list", timeout=30)
    j.shot("picture-list")

    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"Guardar", timeout=30)
    j.key("alt+n")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
