"""A teacher sets out a worksheet's heading in the page-layout program and
numbers its pages: the heading's words selected with the keyboard are
coloured red, centred and made larger, each undone and done again; the
heading, whose "#" shows the page's number, is made a master element, so a
second page shows it with a 2, and numbering from that page makes it a 1
(undone: 2 again); the page is zoomed in, scrolled with the wheel and
fitted to the window again."""

import folionne
from journey import Journey, colour_count, ink

def menu(j, *path):
    """Chooses a menu item by reading the menu bar, then the menu open
    under it, then each submenu, which opens beside its item."""
    x, y = j.find_text(path[0], box=(0, 16, 900, 46))
    j.click(x, y)
    x, y = j.find_text(path[1], box=(x - 60, y, x + 400, y + 700))
    j.click(x, y)
    for item in path[2:]:
        x, y = j.find_text(item, box=(x + 150, y - 25, x + 650, y + 90))
        j.click(x, y)


def red_box(j, box):
    """The box round the plainly red pixels in a box of the screen, or
    None."""
    x0, y0, x1, y1 = box
    img = j.screenshot().convert("RGB")
    px = img.load()
    xs, ys = [], []
    for y in range(y0, y1, 2):
        for x in range(x0, x1):
            p = px[x, y]
            if p[0] - max(p[1], p[2]) > 60:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if len(xs) > 20 else None


def middle(b):
    return (b[0] + b[2]) // 2, (b[1] + b[3]) // 2


def red(j, box):
    """Pixels plainly redder than they are green or blue: red words, also
    over the selection's cyan."""
    img = j.screenshot().convert("RGB").crop(box)
    return sum(1 for p in img.getdata() if p[0] - max(p[1], p[2]) > 60)


with Journey("page_format") as j:
    j._run(["setxkbmap", "es"])
    program, main = folionne.start(j)
    # One page at a time.
    menu(j, r"^Ver$", r"^Dise", r"^p.gina$")
    j.wait_until(lambda: folionne.page_box(j.screenshot()), "the page", timeout=30)
    x0, y0, x1, y1 = folionne.page_box(j.screenshot())

    # The heading: a text frame across the page's top, "hoja #" and a word.
    head = (x0 + 30, y0 + 40, x1 - 30, y0 + 160)
    # Where the words are read for their colour: inside the printable
    # area's dotted red outline, which crosses the frame's ends.
    inside = (head[0] + 12, head[1], head[2] - 12, head[3])
    j.key("ctrl+t")
    j.drag(head[0], head[1], head[2], head[1] + 90)
    # An empty line above and below, and a space before, keep the words
    # clear of the frame's border for reading them.
    j.key("Return")
    j.type("  hoja # lunes ")
    j.key("Return")
    j.wait_text(r"hoja 1 lunes", box=head, timeout=60)
    j.shot("heading")

    # Its words selected with the keyboard (Ctrl+A), then coloured red
    # through the colour dialog.
    j.key("ctrl+a")
    j.wait_until(lambda: colour_count(j.screenshot(), (0, 255, 255), box=head, tolerance=30) > 300,
                 "the heading selected", timeout=30)
    menu(j, r"^Texto$", r"^Color$")
    dialog = j.wait_window(r"(Color|Colour|color)", timeout=30)
    x, y = j.find_text(r"^HTML", wid=dialog)
    j.click(x + 70, y)
    j.key("ctrl+a")
    j.type("#ff0000")
    j.key("Return")
    j.wait_no_window(r"(Select Color|Selecciona color)")
    j.wait_until(lambda: red(j, inside) > 80, "the heading red", timeout=30)
    j.shot("heading-red")
    j.key("ctrl+z")
    j.wait_until(lambda: red(j, inside) < 10, "the red undone", timeout=30)
    j.key("ctrl+y")
    j.wait_until(lambda: red(j, inside) > 80, "the red done again", timeout=30)

    # Centred: the words move to the middle of the page.
    left = red_box(j, inside)
    j.click(*middle(left))
    j.key("ctrl+a")
    menu(j, r"^Texto$", r"^Centrar$")

    def centred():
        b = red_box(j, inside)
        return b is not None and b[0] > left[0] + 100

    j.wait_until(centred, "the heading centred", timeout=30)
    j.shot("heading-centred")
    j.key("ctrl+z")
    j.wait_until(lambda: (red_box(j, inside) or (9999,))[0] < left[0] + 20, "the centring undone", timeout=30)
    j.key("ctrl+y")
    j.wait_until(centred, "the heading centred again", timeout=30)

    # Larger, with the text format bar's size step.
    w, h = j.screenshot().size
    j.click(*middle(red_box(j, inside)))
    j.key("ctrl+a")
    fx, fy = j.find_text(r"^Fuente$", box=(w * 3 // 4, 60, w, 200))
    def width():
        b = red_box(j, inside)
        return b[2] - b[0] if b else 0

    size = width()
    j.click(fx + 108, fy + 104)
    j.wait_until(lambda: width() > size + 6, "the heading larger", timeout=30)
    larger = width()
    j.shot("heading-larger")
    j.key("ctrl+z")
    j.wait_until(lambda: 0 < width() < larger - 4, "the size undone", timeout=30)
    j.key("ctrl+y")
    j.wait_until(lambda: width() > larger - 3, "the size done again", timeout=30)

    # A master element: the next page, added by Page Up, shows the
    # heading with its own number.
    j.click(*middle(red_box(j, inside)))
    menu(j, r"^Marcos", r"^Elementos$", r"^Crear$")
    dialog = j.wait_window(r"^Elementos de P", timeout=30)
    j.shot("master-element", wid=dialog)
    j.key("Return")
    j.wait_no_window(r"^Elementos de P")
    j.click(x0 + 20, y1 - 20)        # beside every frame
    j.key("Prior")
    j.wait_text(r"ja 2\b|\b2 +l?unes", box=head, timeout=30)
    j.wait_until(lambda: red(j, inside) > 80, "the heading red on page 2", timeout=30)
    j.shot("page-2-numbered-2")

    # Numbered from page 2: it is page 1 now; undone, 2 again.
    menu(j, r"^Editar$", r"^Iniciar$")
    dialog = j.wait_window(r"^Comenzar n", timeout=30)
    j.key("ctrl+a")
    j.type("2")
    j.shot("numbering-dialog", wid=dialog)
    j.key("Return")
    j.wait_no_window(r"^Comenzar n")
    j.wait_text(r"ja 1\b|\b1 +l?unes", box=head, timeout=30)
    j.shot("page-2-numbered-1")
    j.key("ctrl+z")
    j.wait_text(r"ja 2\b|\b2 +l?unes", box=head, timeout=30)
    j.key("ctrl+y")
    j.wait_text(r"ja 1\b|\b1 +l?unes", box=head, timeout=30)

    # Zoomed in twice: the heading grows; the wheel scrolls the page up;
    # fitted to the window, the page is whole again.
    # The view between the bars: the page and what is around it.
    view = (80, 100, w - 280, h - 70)
    before = red_box(j, view)
    menu(j, r"^Ver$", r"^Zoom$", r"^Aumentar$")
    menu(j, r"^Ver$", r"^Zoom$", r"^Aumentar$")

    def grown():
        b = red_box(j, view)
        return b is not None and (b[2] - b[0]) > (before[2] - before[0]) * 6 // 5

    j.wait_until(grown, "the heading larger when zoomed", timeout=30)
    zoomed = red_box(j, view)
    j.shot("zoomed")
    j.click((x0 + x1) // 2, (y0 + y1) // 2, button=5, repeat=3)

    def scrolled():
        b = red_box(j, view)
        return b is None or b[1] < zoomed[1] - 40

    j.wait_until(scrolled, "the page scrolled up", timeout=30)
    j.shot("scrolled")
    menu(j, r"^Ver$", r"^Zoom$", r"^Ajustar$")
    j.wait_until(lambda: folionne.page_box(j.screenshot()) == (x0, y0, x1, y1), "the page fitted again", timeout=30)
    j.shot("fitted")

    j.activate(main)
    j.key("alt+F4")
    # The changed document: not saved.
    x, y = j.find_text(r"^\W*No$", timeout=30)
    j.click(x, y)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")
