"""Small things a writer does many times: a double click on a word selects
it; a click on another symbol in the Symbols panel changes the word's
symbol and the typing goes on in the document, not in the panel; a recent
document that was deleted meanwhile is reported as not found and leaves
the list; F1 opens the program's user guide; and the first run writes no
notes of its own to the terminal the program was started from. (The
double click selected nothing, the keys stayed in the panel, and F1 said
the manual could not be opened.)"""

import os

from journey import Journey, ink
from quill import highlighted, recent_documents, save_as, start_writing, wait_symbols, wait_title, wait_words, words_shown_in_lines

GUIDE = r"User Guide$"


def word_box(j, main, word):
    found = {}
    j.wait_until(lambda: found.update(words_shown_in_lines(j, main, [word])) or word in found,
                 f"the word '{word}' read on the page", timeout=30)
    return found[word]


def band(box):
    """The symbol drawn above a word's label."""
    x0, y0, x1, _ = box
    cx = (x0 + x1) // 2
    return cx - 40, y0 - 80, cx + 40, y0 - 6


with Journey("word_tools") as j:
    program, main = start_writing(j)
    j.type("The cat sat on the mat. ")
    wait_symbols(j, main, ["cat", "sat", "mat"])

    # A double click on "mat" selects it.
    mat = word_box(j, main, "mat")
    cat = word_box(j, main, "cat")
    j.click((mat[0] + mat[2]) // 2, mat[3] - 5, repeat=2)
    # Where the word was read before: selected, its letters are light on
    # the highlight.
    j.wait_until(lambda: highlighted(j.screenshot(), mat) > 40,
                 "'mat' selected by the double click", timeout=10,
                 detail=lambda: f"highlight {highlighted(j.screenshot(), mat)}")
    j.shot("word-selected")
    j.check(highlighted(j.screenshot(), cat) < 10, "only the word clicked is selected")

    # Another symbol for "sat" from the Symbols panel; then the typing goes
    # on in the document.
    sat = word_box(j, main, "sat")
    before = j.screenshot().crop(band(sat))
    j.click((sat[0] + sat[2]) // 2, sat[3] - 5)
    # The panel's tab "Symbols" (right of the menu of that name).
    j.find_text(r"^Symbols$")
    tabs = [b for t, b in j.words_on_screen() if t == "Symbols"]
    x0, y0, x1, y1 = max(tabs, key=lambda b: b[0])
    tx, ty = (x0 + x1) // 2, (y0 + y1) // 2
    # The panel lists the word's symbols in rows below its tab; the second
    # is the first other than the one in use.
    j.wait_until(lambda: ink(j.screenshot(), (tx + 0, ty + 35, tx + 45, ty + 90)) > 150,
                 "the word's other symbols in the panel", timeout=30)
    j.click(tx + 19, ty + 62)
    j.wait_until(lambda: sum(1 for p, q in zip(before.getdata(), j.screenshot().crop(band(sat)).getdata())
                             if abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 90) > 200,
                 "another symbol above 'sat'", timeout=30)
    j.shot("other-symbol")
    j.key("ctrl+End")
    j.type("A dog ran. ")
    wait_words(j, main, present=["dog", "ran"])
    wait_symbols(j, main, ["dog"])
    j.shot("typing-goes-on")

    # A recent document deleted meanwhile.
    gone = j.path("Documents", "gone.qpdoc")
    save_as(j, gone)
    wait_title(j, r"\[gone(\.qpdoc)?\]$")
    os.remove(gone)
    j.key("alt+f")
    x, y = j.find_text(r"^documents$")  # "Recent documents"
    j.click(x, y)
    j.key("Right", "Return")  # the first recent document
    j.wait_text(r"was\s+not\s+found\s+on\s+your\s+computer", timeout=30)
    j.shot("not-found")
    j.wait_text(r"be\s+removed\s+(\S{1,2}\s+)?from\s+the")
    j.key("Return")
    j.wait_until(lambda: not j.windows(r"^Quillpage$"), "the message to close", timeout=10)
    recent_documents(j, r"No recent files")
    j.shot("recent-emptied")
    j.key("Escape", "Escape")

    # F1: the user guide, beside the document.
    j.key("F1")
    guide = j.wait_window(GUIDE, timeout=30)
    j.wait_text(r"Choosing symbols", wid=guide)
    j.shot("user-guide")
    j.check(program.running(), "the program goes on with the guide open")

    j.check("writing hard defaults" not in program.output(),
            "no first-run note of the program's own in its terminal output")
