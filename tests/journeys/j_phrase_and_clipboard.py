"""Two words given one new text with F11, and text copied for other programs
as CML: "red dog" selected with the mouse becomes "puppy" with F11, keeping
the symbols above it, and Ctrl+Z brings the two words back; words copied
with Ctrl+C are offered to other programs as CML too, and CML another
program offers (in no other form) is pasted with Ctrl+V as words with their
symbols."""

from journey import Journey
from quill import highlighted, start_writing, symbol_above, wait_symbols, wait_words, words_shown


with Journey("phrase_and_clipboard") as j:
    program, main = start_writing(j)
    j.type("I have a big red dog. ")
    wait_symbols(j, main, ["big", "red", "dog"])
    j.shot("typed")

    # "red dog" selected with the mouse; F11, the new text, Return.
    boxes = words_shown(j, main)
    red, dog = boxes["red"], boxes["dog"]
    j.drag(red[0] - 3, red[3] - 5, dog[2] + 3, dog[3] - 5)
    j.wait_until(lambda: highlighted(j.screenshot(), red) > 40 and highlighted(j.screenshot(), dog) > 40,
                 "'red dog' shown selected")
    j.key("F11")
    j.type("puppy")
    j.key("Return")
    wait_words(j, main, present=["puppy"], absent=["red", "dog"])
    wait_symbols(j, main, ["puppy"])
    j.shot("retext")
    j.key("ctrl+z")
    wait_words(j, main, present=["red", "dog"], absent=["puppy"])
    wait_symbols(j, main, ["red", "dog"])
    j.shot("undone")

    # "big red" copied: other programs are offered it as CML.
    boxes = words_shown(j, main)
    big, red = boxes["big"], boxes["red"]
    j.drag(big[0] - 3, big[3] - 5, red[2] + 3, red[3] - 5)
    j.wait_until(lambda: highlighted(j.screenshot(), big) > 40, "'big red' shown selected")
    j.key("ctrl+c")
    j.wait_until(lambda: "text/x-cml" in j.clipboard_targets(), "the copy offered as CML",
                 detail=lambda: f"offered: {j.clipboard_targets()}")
    cml = j.clipboard("text/x-cml")
    j.check("<cml" in cml and "big" in cml and "red" in cml and "dog" not in cml,
            f"the CML offered holds the words copied and no others: {cml[:400]!r}")
    j.check(j.clipboard("UTF8_STRING").strip() == "big red", "the copy is offered as plain text too")

    # The same CML offered by another program, alone: pasted at the end of
    # the text, the words come in with their symbols.
    j.offer_clipboard(cml, "text/x-cml")
    j.key("ctrl+End")
    j.key("ctrl+v")
    j.wait_until(lambda: sum(1 for t, _ in j.words_on_screen(main) if t.strip(".,").lower() == "big") == 2,
                 "'big' shown twice, the pasted one at the end")
    pasted = max((b for t, b in j.words_on_screen(main) if t.strip(".,").lower() == "big"),
                 key=lambda b: (b[1], b[0]))
    j.check(symbol_above(j.screenshot(), pasted) > 150, "the pasted 'big' shows its symbol")
    j.shot("pasted")
