"""What the page-layout program's journeys share: starting the program and
waiting for its splash picture to go."""

from journey import colour_count

SPLASH = (185, 214, 226)   # the splash picture's background
FIRST_TITLE = r"^Folionne - \[Folionne1\]$"


def splash_pixels(img):
    """Pixels of the splash's background in the middle of the screen,
    where the splash sits; the bars at the window's edges share its
    colour."""
    w, h = img.size
    return colour_count(img, SPLASH, box=(w // 4, h // 4, w * 3 // 4, h * 3 // 4), tolerance=12)


def splash_window(j):
    """Whether the splash's own window is on the screen. On a loaded
    machine it is there before its picture is painted: a screenshot then
    shows no splash, but the picture comes over the page a moment later."""
    for wid, _ in j.windows(r"^Folionne$"):
        if "SPLASH" in j._run(["xprop", "-id", wid, "_NET_WM_WINDOW_TYPE"], check=False):
            return True
    return False


def wait_splash_gone(j):
    j.wait_until(lambda: not splash_window(j) and splash_pixels(j.screenshot()) < 2000,
                 "the splash gone after its time", timeout=60)


def start(j, *args, title=FIRST_TITLE):
    """Starts the program and waits for its window, active, with the splash
    gone; the program and the window."""
    program = j.start("folionne", *args)
    wid = j.wait_window(title, timeout=60)
    j.wait_active(title)
    wait_splash_gone(j)
    return program, wid


def page_box(img):
    """The white page in the middle of the window: (x0, y0, x1, y1); None
    before it is painted."""
    w, h = img.size
    px = img.load()
    y = h // 2
    xs = [x for x in range(w // 8, w * 3 // 4) if px[x, y][:3] == (255, 255, 255)]
    if not xs:
        return None
    x = min(xs) + 8
    y0 = y
    while y0 > 0 and px[x, y0 - 1][:3] == (255, 255, 255):
        y0 -= 1
    y1 = y
    while y1 < h - 1 and px[x, y1 + 1][:3] == (255, 255, 255):
        y1 += 1
    # To the page's right edge along a row just below its top edge, above
    # the printable area's dotted outline and whatever is on the page.
    top = y0 + 4
    x1 = x
    while x1 < w - 1 and px[x1 + 1, top][:3] == (255, 255, 255):
        x1 += 1
    return min(xs), y0, x1, y1


def buttons_drawn_in(img, colour, box, gap=12):
    """The middles of the buttons whose pictures are drawn in a colour, in
    a column of the screen, top to bottom: pixels of that colour grouped by
    rows, a group ending where gap rows hold none."""
    x0, y0, x1, y1 = box
    px = img.load()
    rows = []
    for y in range(y0, y1):
        xs = [x for x in range(x0, x1) if all(abs(a - b) < 12 for a, b in zip(px[x, y][:3], colour))]
        if xs:
            rows.append((y, min(xs), max(xs)))
    groups = []
    for y, a, b in rows:
        if groups and y - groups[-1][1] <= gap:
            g = groups[-1]
            groups[-1] = [g[0], y, min(g[2], a), max(g[3], b)]
        else:
            groups.append([y, y, a, b])
    return [((a + b) // 2, (top + bottom) // 2) for top, bottom, a, b in groups if bottom - top > 10]
