"""A word's symbol made smaller, then larger, as a person does it: click
in "cat", Symbols > Decrease symbol size, then Symbols > Symbol size...
with 24 typed in the dialog for the current symbol. After each change the
cat's picture has its new size and every word's label is still read
whole, also the word the larger picture pushes onto the next line. The
labels of the other words used to be cut off at the bottom, and a word
moved to the next line lost its label."""

from journey import Journey
from quill import start_writing, wait_symbols, wait_words, words_shown

WORDS = ["the", "cat", "sat", "on", "mat", "dog", "ran"]  # one-letter words OCR misses


def click_word(j, main, word):
    b = words_shown(j, main)[word]
    j.click((b[0] + b[2]) // 2, b[3] - 4)


def symbols_item(j, pattern):
    j.key("alt+s")
    x, y = j.find_text(pattern)
    j.click(x, y)


with Journey("symbol_size") as j:
    program, main = start_writing(j)
    j.type("The cat sat on a mat. A dog ran.")
    wait_symbols(j, main, ["cat", "sat", "mat", "dog"])
    j.shot("typed")

    click_word(j, main, "cat")
    symbols_item(j, r"^Decrease$")
    j.key("ctrl+End")  # the caret out of the word, which it would split
    wait_words(j, main, present=WORDS)
    j.shot("smaller")

    click_word(j, main, "cat")
    symbols_item(j, r"^size\.")
    dialog = j.wait_window(r"^Symbol Size$")
    j.key("ctrl+a")
    j.type("24")
    j.wait_text(r"current symbol", wid=dialog)
    x, y = j.find_text(r"^Cancel$", wid=dialog)
    j.click(x - 86, y)  # OK, beside Cancel
    j.wait_no_window(r"^Symbol Size$")
    j.key("ctrl+End")
    wait_words(j, main, present=WORDS)
    j.shot("larger")
