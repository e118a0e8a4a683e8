"""Checking the spelling with the speller panel (F7): the word being checked
is highlighted in the text; while the panel is open the document takes no
typing and says why ("You must close the speller ..."); "Go to next
mistake" moves the highlight to the next word; "Close speller" gives the
document back, and typing goes on. (The panel highlighted nothing and the
document took the typing meanwhile.)"""

from journey import Journey
from quill import highlighted, start_writing, wait_symbols, wait_words, words_shown_in_lines

PANEL = r"Unknown Word"


def word_box(j, main, word):
    found = {}
    j.wait_until(lambda: found.update(words_shown_in_lines(j, main, [word])) or word in found,
                 f"the word '{word}' read on the page", timeout=30)
    return found[word]


# The panel, docked at the right of the window: its buttons are read there
# alone (not a word of the document or of a notice over it).
PANEL_BOX = (1290, 80, 1600, 1000)


def press(j, pattern):
    """Clicks a button of the panel by a word of its text."""
    x, y = j.find_text(pattern, box=PANEL_BOX, timeout=30)
    j.click(x, y)


with Journey("speller_panel") as j:
    program, main = start_writing(j)
    j.type("The catt sat on teh mat. ")
    wait_symbols(j, main, ["sat", "mat"])
    catt = word_box(j, main, "catt")
    teh = word_box(j, main, "teh")

    j.key("F7")
    j.wait_text(PANEL, timeout=60)
    j.wait_until(lambda: highlighted(j.screenshot(), catt) > 40, "'catt' highlighted while it is checked",
                 timeout=30, detail=lambda: f"highlight {highlighted(j.screenshot(), catt)}")
    j.check(highlighted(j.screenshot(), teh) < 10, "only the word checked is highlighted")
    j.shot("checking-catt")

    # Typing meanwhile is refused, and the user is told why.
    j.click((catt[0] + catt[2]) // 2, catt[3] - 4)
    j.type("dog ")
    j.wait_text(r"You must close the speller", timeout=30)
    j.shot("no-typing")
    wait_words(j, main, present=["catt", "sat", "teh"], absent=["dog", "dogcatt"])

    press(j, r"^mistake$")  # "Go to next mistake"
    j.wait_until(lambda: highlighted(j.screenshot(), teh) > 40, "'teh' highlighted after going on", timeout=30,
                 detail=lambda: f"highlight {highlighted(j.screenshot(), teh)}")
    j.shot("checking-teh")

    press(j, r"^speller$")  # "Close speller"
    j.wait_until(lambda: PANEL.lower() not in j.read_text().lower(), "the panel to close", timeout=30)
    j.wait_until(lambda: highlighted(j.screenshot(), teh) < 10, "no word highlighted once the panel closed",
                 timeout=30)
    j.key("ctrl+End")
    j.type("A dog ran. ")
    wait_symbols(j, main, ["dog", "ran"])
    j.shot("typing-again")
