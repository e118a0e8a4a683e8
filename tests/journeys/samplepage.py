"""The page view's sample page (in the test window that hosts the view):
its two frames found by their border colours, once the page is painted."""

YELLOW = (255, 200, 0)  # the border band of the sample's first frame
GREEN = (64, 192, 96)   # the border band of its empty frame


def box_of(img, colour, tolerance=60, step=2):
    """The bounding box (x0, y0, x1, y1) of the pixels near colour."""
    w, h = img.size
    px = img.load()
    xs, ys = [], []
    for y in range(0, h, step):
        for x in range(0, w, step):
            p = px[x, y]
            if abs(p[0] - colour[0]) + abs(p[1] - colour[1]) + abs(p[2] - colour[2]) <= tolerance:
                xs.append(x)
                ys.append(y)
    if len(xs) < 20:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def open_sample(j):
    """Starts the hosting window on the sample page and waits until both
    frames are painted: the window can be active before the page's first
    paint on a loaded machine. Returns (window, screenshot, yellow box,
    green box)."""
    j.start("folionneview")
    wid = j.wait_window(r"^Folionne - muestra$", timeout=60)
    j.wait_active(r"^Folionne - ")
    j.wait_until(lambda: all(box_of(j.screenshot(), c) is not None for c in (YELLOW, GREEN)),
                 "the sample page to show its two frames", timeout=30)
    first = j.shot("sample")
    yellow, green = box_of(first, YELLOW), box_of(first, GREEN)
    j.check(yellow is not None and green is not None, "the sample page shows its two frames")
    return wid, first, yellow, green
