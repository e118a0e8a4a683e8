"""Zooming the page. The journeys' user shows a whole page of a new
document (their settings say "Fit to space"). Zoom in goes to half the
window's width, then three quarters, then the whole width: the page grows
each time, the words with it. A new document comes at the user's zoom,
and each window keeps its own: brought to the front, a document shows
at the zoom it had, and Zoom in and Zoom out go on from there."""

from designer import click_phrase
from journey import Journey, largest_rect_of
from quill import start_writing, wait_symbols, words_shown

WHITE = (255, 255, 255)


def page_width(j):
    """The width of the white page on the screen."""
    page = largest_rect_of(j.screenshot(), WHITE)
    return page[2] - page[0] if page else 0


def wait_width(j, low, high, what):
    seen = []

    def within():
        seen[:] = [page_width(j)]
        return low <= seen[0] <= high
    j.wait_until(within, what, timeout=30, detail=lambda: f"page {seen} px wide, wanted {low}..{high}")
    return seen[0]


def zoom(j, entry):
    """View > Zoom > "Zoom in" or "Zoom out" (the tool bar's buttons show
    pictures, which the journey does not read)."""
    j.key("alt+v")
    click_phrase(j, "Zoom")
    click_phrase(j, entry)


def label_height(j, main, word):
    box = words_shown(j, main)[word]
    return box[3] - box[1]


with Journey("zoom") as j:
    program, main = start_writing(j)
    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "mat"])
    x, y, w, h = j.geometry(main)
    whole = page_width(j)
    j.log(f"whole page: {whole} px wide; window {w} px wide")
    j.shot("whole_page")

    # Zoom in: 50, then 75, then 100 per cent of the width.
    zoom(j, "Zoom in")
    half = wait_width(j, whole * 0.7, whole * 1.4, "the page at half the window's width")
    j.shot("zoom_50")
    zoom(j, "Zoom in")
    three_quarters = wait_width(j, half * 1.4, half * 1.6, "the page half as large again at 75")
    j.shot("zoom_75")
    cat_75 = label_height(j, main, "cat")
    zoom(j, "Zoom in")
    full = wait_width(j, three_quarters * 1.25, three_quarters * 1.42, "the page a third larger at 100")
    wait_symbols(j, main, ["cat", "mat"])
    j.check(label_height(j, main, "cat") > cat_75, "the words grow with the page")
    j.shot("zoom_100")

    # A new document: at the user's zoom, a whole page.
    j.key("ctrl+n")
    j.wait_until(lambda: "cat" not in words_shown(j, main), "the new document in front")
    wait_width(j, whole * 0.95, whole * 1.05, "the new document's whole page")
    j.type("A dog runs. ")
    wait_symbols(j, main, ["dog"])
    j.shot("new_document")

    # The first document brought to the front keeps its zoom; Zoom out goes
    # on from it (to 75).
    j.key("alt+w")
    j.key("Return")
    j.wait_until(lambda: "cat" in words_shown(j, main), "the first document in front")
    wait_width(j, full * 0.95, full * 1.05, "the first document at the whole width again")
    j.shot("first_again")
    zoom(j, "Zoom out")
    wait_width(j, three_quarters * 0.95, three_quarters * 1.05, "Zoom out from 100 to 75")
    j.shot("zoomed_out")

    # And the second, brought back, is still a whole page.
    j.key("alt+w")
    j.key("Down", "Return")
    j.wait_until(lambda: "dog" in words_shown(j, main), "the second document in front")
    wait_width(j, whole * 0.95, whole * 1.05, "the second document still a whole page")
    j.shot("second_again")
