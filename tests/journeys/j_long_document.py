"""Writing past the first page: the view follows the text cursor, so the
words being typed stay in sight on the next pages, and Ctrl+Home brings the
start of the document back into view."""

from journey import Journey
from quill import start_writing, wait_words

with Journey("long_document") as j:
    program, main = start_writing(j)
    j.type("Apple tree.\n")
    # Enough lines to fill more than a page at the default symbol size.
    for i in range(14):
        j.type(f"Line {i} of the text.\n")
    j.type("Zebra crossing. ")
    wait_words(j, main, present=["zebra", "crossing"], absent=["apple"])
    j.shot("later-page")

    j.key("ctrl+Home")
    wait_words(j, main, present=["apple", "tree"], absent=["zebra"])
    j.shot("start")
