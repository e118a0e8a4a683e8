"""Writing in Dutch: the language chosen from the Symbols menu reaches the
words typed next, a possessive before a noun with a picture keeps its own
word and symbol ("haar hond"), and the document keeps its language: saved,
reopened in a fresh start of the program (whose own language is English),
the next Dutch word typed into it is symbolised in Dutch."""

from journey import Journey
from quill import TITLE, file_dialog, save_as, start_writing, wait_symbols, wait_title, words_shown

with Journey("dutch_possessive") as j:
    program, main = start_writing(j)
    j.key("alt+s")
    x, y = j.find_text(r"^Languages$")
    j.click(x, y)
    x, y = j.find_text(r"^Dutch$")
    j.click(x, y)
    j.type("Zij zag haar hond. ")
    wait_symbols(j, main, ["zij", "haar", "hond"])
    j.shot("dutch")
    j.check("haar" in words_shown(j, main), "the possessive keeps its word")

    path = j.path("Documents", "hond.qpdoc")
    save_as(j, path)
    wait_title(j, r"\[hond(\.qpdoc)?\]$")
    desktop = j.zip_entry(path, "doc.xml").decode("utf-8")
    j.check("Dutch" in desktop, "the saved document names its language")

    j.activate(main)
    j.key("alt+F4")
    j.wait_text(r"sure you want to quit", timeout=30)
    j.key("alt+y")
    j.check(program.wait_exit(60) == 0, "the program ends cleanly")

    program, main = start_writing(j)
    j.key("ctrl+o")
    file_dialog(j, path)
    main = j.wait_window(TITLE + r"hond(\.qpdoc)?\]$")
    wait_symbols(j, main, ["hond"])
    # The caret goes to the end of the text, and a Dutch word follows.
    j.key("ctrl+End")
    j.type(" De kat slaapt. ")
    wait_symbols(j, main, ["kat", "slaapt"])
    j.shot("reopened")
