"""The wordlist program, as a teacher uses it on a fresh profile: the
window with its tabs; the user's own wordlist opened; a made-up word given
a picture found through the designer's search window and a qualifier,
added and saved; its symbol then changed to another picture and another
qualifier, edited, saved and opened again, the word found through the
search window; F9 between the list and "Jump to"; the wordlist exported to
a .tyk file; a second entry of the word put first through Symbol
Preference (not saved); a further symbol made through the previewer's
"New" tab and taken away with "Remove tab", and refused beside the copier;
the developer mode started once;
then the word
processor, through the same bridge, shows that word with the new picture
(the user's wordlist takes part in every document)."""

import re

from journey import Journey, colour_count
from listkeeper import (BLUE, TITLE, YELLOW, click_new_tab, click_vertical, click_word, designer_search, leftmost,
                        open_user_wordlist, previewer_centre, previewer_word_box, save_answering_yes, symbol_tab_row,
                        tick)
from quill import start_writing, symbol_above, wait_words, words_shown

with Journey("wordlist_program") as j:
    # The bridge, kept running between the programs that use it.
    bridge = j.start("linkwell", "--persistent")
    lk = j.start("listkeeper")
    j.wait_window(TITLE, timeout=120)
    j.wait_text(r"Removal Manager", timeout=60)
    j.shot("main-window")
    j.wait_text(r"Previewer")

    # The user's own wordlist, empty on a fresh profile.
    open_user_wordlist(j)
    j.shot("user-wordlist-opened")

    # A word with a picture from the designer and the plural qualifier.
    click_vertical(j, r"^Designer$")
    x, y = j.find_text(r"^pictures$")
    j.click(x, y, repeat=2)
    # The picture found through the designer's search window: part of its
    # name, in capitals; the window counts the match and Dn takes it.
    click_word(j, r"^parlance$")
    designer_search(j, "ALWA")
    results = j.wait_window(r"^Wordlist Designer Search Results$")
    j.wait_text(r"1 match found", wid=results)
    j.wait_text(r"always\.svg", wid=results)
    j.shot("designer-search-window")
    x, y = j.find_text(r"^Dn$", wid=results)
    j.click(x, y)
    j.wait_text(r"always", box=previewer_word_box(j))
    # The window may lie over the previewer's picture: closed, it shows.
    j.key("Escape")
    j.wait_no_window(r"^Wordlist Designer Search Results$")
    j.wait_until(lambda: colour_count(j.screenshot(), BLUE, box=previewer_centre(j), tolerance=60) > 300,
                 "the picture found in the previewer", timeout=30)
    x, y = j.find_text(r"^Word$")
    j.click(x + 200, y)
    j.key("ctrl+a")
    j.type("zorblat")
    tick(j, "Plural")
    j.click(*leftmost(j, "Add"))
    j.wait_text(r"zor.?lat")
    img = j.shot("entry-added")
    blue = colour_count(img, BLUE, box=previewer_centre(j), tolerance=60)
    j.check(blue > 300, f"the chosen picture shows in the previewer ({blue} blue pixels)")
    save_answering_yes(j)
    j.shot("saved")

    # The symbol changed: another picture and the past tense instead of the
    # plural, put on the entry with Edit.
    click_word(j, r"^zor.?lat$")
    click_word(j, r"^again\.svg$")  # in the folder still shown
    tick(j, "Plural")
    tick(j, r"Past")
    # Edit, the button after Delete (its light red tells it has changes to
    # take, which the screen reader of this journey reads poorly).
    ax, ay = leftmost(j, "Add")
    dx, dy = leftmost(j, "Delete")
    j.click(dx + (dx - ax), dy)
    img = j.shot("symbol-changed")
    yellow = colour_count(img, YELLOW, box=previewer_centre(j), tolerance=60)
    j.check(yellow > 100, f"the new picture shows in the previewer ({yellow} yellow pixels)")
    save_answering_yes(j)

    # Opened again, the entry shows the new picture and qualifier.
    j.key("alt+f", "n")
    j.wait_until(lambda: not re.search(r"zor.?lat", j.read_text()), "the left pane emptied", timeout=30)
    open_user_wordlist(j)
    # Found through the search field of the left pane: part of the word, in
    # capitals, typed there; the search window counts the match, and Dn
    # shows it.
    sx, sy = leftmost(j, "Search")
    j.click(sx + 100, sy)
    j.type("ORBL")
    j.key("Return")
    results = j.wait_window(r"^Wordlist Control Search Results$")
    j.wait_text(r"1 match found", wid=results)
    j.wait_text(r"zor.?lat", wid=results)
    j.shot("search-window")
    x, y = j.find_text(r"^Dn$", wid=results)
    j.click(x, y)
    j.wait_text(r"zor.?lat", box=previewer_word_box(j))
    j.key("Escape")
    j.wait_no_window(r"^Wordlist Control Search Results$")
    img = j.shot("reopened")
    yellow = colour_count(img, YELLOW, box=previewer_centre(j), tolerance=60)
    j.check(yellow > 100, f"opened again, the entry shows the new picture ({yellow} yellow pixels)")

    # F9 takes the keyboard from the list to its "Jump to" field, where
    # the typed beginning of a word is looked for.
    # A click in the list, below its rows (its chosen row, light on dark,
    # may not read), gives it the keyboard.
    sx, sy = leftmost(j, "Save")
    ax, ay = leftmost(j, "Add")
    j.click(ax, (sy + ay) // 2 + 40)
    # The field sits right of its label, under the pane's buttons.
    jx, jy = leftmost(j, "Jump")
    jump_box = (jx + 40, jy - 14, jx + 260, jy + 14)
    j.key("F9")
    j.type("zo")
    j.wait_text(r"^\s*zo\s*$", box=jump_box)
    j.shot("jump-to")
    # Back in the list, a letter typed no longer goes into the field.
    j.key("F9")
    j.type("q")
    j.wait_text(r"^\s*zo\s*$", box=jump_box)

    # Exported as the older programs' text wordlist.
    export = j.path("zorblat.tyk")
    j.key("alt+f", "e", "Return")  # Export > .TYK
    j.wait_text(r"File name|Look in")
    j.type(export)
    j.key("Return")
    j.wait_window(r"^Export \(\*\.tyk\) successful$", timeout=30)
    j.key("Return")
    j.wait_file(export)
    with open(export, "rb") as f:
        data = f.read()
    text = data[2:].decode("utf-16-le")
    j.log(f"exported: {text!r}")
    j.check(data.startswith(b"\xff\xfe") and text.startswith("1\r\nzorblat|"), "one entry, the word first")
    j.check("again.svg" in text and "always.svg" not in text, "the new picture is the entry's")
    j.check("past tense" in text and "plural" not in text, "the new qualifier is the entry's")

    # A second entry of the word, with the first picture, put first through
    # Symbol Preference: Dn to its row, Up, OK. The word then shows that
    # picture; the change is not saved.
    click_word(j, r"^always\.svg$")
    j.click(*leftmost(j, "Add"))
    # The new row is shown chosen, which the reader misses: the count tells.
    j.wait_text(r"Entries\s+2\b")
    x, y = j.find_text(r"^Preference$")
    j.click(x, y)
    dialog = j.wait_window(r"^Symbol Preference$")
    j.wait_text(r"\[1\]", wid=dialog)
    j.key("Down")
    x, y = j.find_text(r"^Up$", wid=dialog)
    j.click(x, y)
    j.shot("symbol-preference")
    x, y = j.find_text(r"^\W*ok$", wid=dialog)  # read with its icon as "@ok"
    j.click(x, y)
    j.wait_no_window(r"^Symbol Preference$")
    rows = []

    def first_row():
        found = [b for t, b in j.words_on_screen() if re.search(r"^zor.?lat$", t)]
        left = min((b[0] for b in found), default=None)
        rows[:] = sorted((b for b in found if b[0] < left + 20), key=lambda b: b[1]) if found else []
        return bool(rows)
    # The word's first row (the second, chosen, may be missed by the reader).
    j.wait_until(first_row, "the word's first row in the left pane", timeout=30)
    j.click((rows[0][0] + rows[0][2]) // 2, (rows[0][1] + rows[0][3]) // 2)

    def shows_always():
        img, box = j.screenshot(), previewer_centre(j)
        # "again" has blue in it too, but "always" no yellow.
        return (colour_count(img, BLUE, box=box, tolerance=60) > 300
                and colour_count(img, YELLOW, box=box, tolerance=60) < 20)
    j.wait_until(shows_always, "the word's first entry showing the picture put first", timeout=30)
    j.shot("preferred-entry")

    # "New", the last of the previewer's tabs, gives the entry shown a
    # further, empty symbol while the designer is shown (kept only if Edit
    # were pressed).
    click_new_tab(j)
    j.wait_until(lambda: sum(1 for t, _ in symbol_tab_row(j) if t == "Symbol") == 2, "a second symbol tab",
                 timeout=30)
    j.shot("new-symbol-tab")
    # "Remove tab" on it takes that symbol away again.
    x, y = j.find_text(r"^Remove$")
    j.click(x, y)
    j.wait_until(lambda: sum(1 for t, _ in symbol_tab_row(j) if t == "Symbol") == 1, "the second symbol removed",
                 timeout=30)
    j.shot("symbol-tab-removed")
    # Beside the copier no symbol is made, and the message says why.
    click_vertical(j, r"^Copier$")
    click_new_tab(j)
    refusal = j.wait_window(r"^Unable to add new symbols$")
    j.wait_text(r"Designer mode", wid=refusal)
    j.shot("new-symbol-refused")
    j.key("Return")
    j.wait_no_window(r"^Unable to add new symbols$")
    j.check(sum(1 for t, _ in symbol_tab_row(j) if t == "Symbol") == 1, "still one symbol tab")

    # Quitting with the rearranged word unsaved asks first; the user leaves
    # it unsaved.
    j.key("alt+f", "x")
    question = j.wait_window(r"^Quiting the application$")
    x, y = j.find_text(r"^\W*yes$", wid=question)
    j.click(x, y)
    lk.wait_exit(timeout=30)

    # The developer mode: its banner in the title, its own menu last in the
    # bar, the lexical wordlists offered when opening; the preferences'
    # defaults were written at the first start.
    dev = j.start("listkeeper", "dev")
    j.wait_window(r"^ListKeeper {14}--- DEVELOPER MODE ---$", timeout=120)
    j.wait_text(r"Developer", timeout=60)
    img = j.shot("developer-mode")
    bar = [(t, b) for t, b in j.words_on_screen() if t in ("File", "View", "Preferences", "Help", "Developer")]
    lefts = {t: b[0] for t, b in bar}
    j.check(all(t in lefts for t in ("File", "Help", "Developer")) and lefts["Developer"] > lefts["Help"],
            f"the Developer Tools menu comes last in the bar ({lefts})")
    j.key("alt+f", "o")
    j.wait_window(r"^Open a wordlist$")
    j.wait_text(r"Lexical")
    j.shot("developer-open-dialog")
    j.key("Escape")
    j.wait_no_window(r"^Open a wordlist$")
    with open(j.path(".local", "share", "Pellix", "ListKeeper", "ListKeeper.xml"), encoding="utf-8") as f:
        settings = f.read()
    for key, value in (("cachelevel", 1), ("promptabandon", 1), ("usemypics1", 1), ("showconsole", 1),
                       ("usepicsa", 1)):
        j.check(f"<{key}>{value}</{key}>" in settings, f"the first start wrote {key} = {value}")
    j.key("alt+f", "x")
    dev.wait_exit(timeout=30)

    # The word processor shows the word with the new picture (the user's
    # wordlist takes part in every document).
    program, main = start_writing(j)
    j.type("zorblat ")
    wait_words(j, main, present=["zorblat"])
    j.wait_until(lambda: symbol_above(j.screenshot(), words_shown(j, main)["zorblat"]) > 150,
                 "a symbol above zorblat", timeout=60)
    img = j.shot("word-processor")
    seen = words_shown(j, main)
    x0, y0, x1, _ = seen["zorblat"]
    cx = (x0 + x1) // 2
    yellow = colour_count(img, YELLOW, box=(cx - 40, y0 - 80, cx + 40, y0 - 6), tolerance=60)
    j.check(yellow > 15, f"the word processor shows zorblat with the new picture ({yellow} yellow pixels)")
    blue = colour_count(img, BLUE, box=(cx - 40, y0 - 80, cx + 40, y0 - 6), tolerance=60)
    j.check(blue > yellow, "and with the blue of its picture")
    j.check(bridge.running(), "the bridge served both programs and runs on")
