"""Three documents at once: a new page for each, typing goes into the one
shown, switching between them with the Window menu and Ctrl+Tab, closing a
saved one and an unsaved one, and quitting with unsaved work: the program
asks, and nothing is lost."""

import re

from journey import Journey
from quill import TITLE, file_dialog, save_as, start_writing, title, wait_symbols, wait_title, wait_words

def window_menu_entry(j, place):
    """Window > the entry at that place (1 the first): the menu lists the
    open documents in the order they were opened. The title then tells
    which document came to the front."""
    j.key("alt+w")
    j.key(*(["Down"] * (place - 1)), "Return")


with Journey("several_documents") as j:
    program, main = start_writing(j)

    j.type("The cat sleeps. ")
    wait_symbols(j, main, ["cat"])
    wait_title(j, r"Untitled document 1\*\]$")

    # A new document: a new, empty page that takes the typing; the first
    # document keeps its words.
    j.key("ctrl+n")
    wait_title(j, r"Untitled document 2\]$")
    wait_words(j, main, absent=["cat", "sleeps"])
    j.type("A dog runs. ")
    wait_symbols(j, main, ["dog"])
    wait_words(j, main, absent=["cat"])
    wait_title(j, r"Untitled document 2\*\]$")
    j.shot("second")

    j.key("ctrl+n")
    wait_title(j, r"Untitled document 3\]$")
    wait_words(j, main, absent=["cat", "dog"])
    j.type("Birds fly. ")
    wait_symbols(j, main, ["birds"])
    j.shot("third")

    # Back to the first through the Window menu: its page, its words, and
    # typing goes on there.
    window_menu_entry(j, 1)
    wait_title(j, r"Untitled document 1\*\]$")
    wait_words(j, main, present=["cat", "sleeps"], absent=["dog", "birds"])
    j.key("ctrl+End")
    j.type("The cat eats. ")
    wait_words(j, main, present=["eats"])
    j.shot("first-again")

    # Ctrl+Tab steps to the next window.
    j.key("ctrl+Tab")
    j.wait_until(lambda: not re.search(r"document 1", title(j)), "another window after Ctrl+Tab",
                 detail=lambda: title(j))

    # The second document is saved, then closed with Ctrl+W: no question,
    # the others stay.
    window_menu_entry(j, 2)
    wait_title(j, r"Untitled document 2\*\]$")
    dog = j.path("Documents", "dog.qpdoc")
    save_as(j, dog)
    wait_title(j, r"\[dog(\.qpdoc)?\]$")
    j.key("ctrl+w")
    j.wait_until(lambda: len(j.windows(TITLE)) == 1 and not re.search(r"dog", title(j)),
                 "the saved document's window to close", detail=lambda: title(j))
    j.check(program.running(), "the program goes on after closing a saved document")
    j.check("dog" in j.zip_entry(dog, "doc.xml").decode("utf-8"), "the saved file holds its words")

    # The unsaved third document: Ctrl+W asks; Cancel keeps it, "Don't
    # save" closes it.
    window_menu_entry(j, 2)  # documents 1 and 3 are left
    wait_title(j, r"Untitled document 3\*\]$")
    j.key("ctrl+w")
    j.wait_text(r"unsaved changes")
    j.shot("close-asks")
    j.key("Escape")
    wait_title(j, r"Untitled document 3\*\]$")
    wait_words(j, main, present=["birds"])
    j.key("ctrl+w")
    j.wait_text(r"unsaved changes")
    box = j.wait_window(r"^Quillpage$")
    x, y = j.find_text(r"^Don", wid=box)
    j.click(x, y)
    wait_title(j, r"Untitled document 1\*\]$")
    wait_words(j, main, present=["cat", "eats"])

    # Quitting with the first still unsaved: asked; saving it there keeps
    # every word.
    j.key("ctrl+q")
    j.wait_text(r"unsaved changes")
    j.shot("quit-asks")
    box = j.wait_window(r"^Quillpage$")
    x, y = j.find_text(r"^Save$", wid=box)
    j.click(x, y)
    cat = j.path("Documents", "cat.qpdoc")
    file_dialog(j, cat)
    j.check(program.wait_exit(60) == 0, "the program ends cleanly after saving")
    text = j.zip_entry(cat, "doc.xml").decode("utf-8")
    for word in ("sleeps", "eats"):
        j.check(word in text, f"the document saved on quitting holds '{word}'")
