"""The symbols panel beside the page follows the word at the cursor as a
person writes (a word of several readings lists them; "fish", "car",
"watch" and "sat" have several). A word typed at the start and taken
back with Undo: the panel lists the symbols of the word the cursor is in
then, not those of the word taken away. A word typed at the paragraph's
end and finished with a full stop: once its symbol shows above it, the
panel lists that word's symbols, as it does once a space follows the
word, not those of the word before it (which it listed instead)."""

from journey import Journey, ink
from quill import differing, start_writing, wait_symbols, words_shown, words_shown_in_lines

TABS = (1200, 90, 1600, 160)  # the side panel's tabs, read on their own


with Journey("symbols_panel") as j:
    program, main = start_writing(j)
    j.type("Fish like the orange car. ")
    wait_symbols(j, main, ["fish", "like", "orange", "car"])
    tab_x, tab_y = j.find_text(r"^Symbols$", box=TABS, timeout=60)
    # The list of the word's symbols, in rows under the panel's tabs
    # ("Graphics", then "Symbols").
    panel = (tab_x - 105, tab_y + 22, tab_x + 180, tab_y + 420)
    seen = {}

    def steady_list(unlike):
        """The panel's list once it shows pictures, other than the list
        unlike, and stays as it is for a moment (it is filled a little
        after the cursor moves)."""
        now = j.screenshot().crop(panel)
        before = seen.get("last")
        seen["last"] = now
        seen["ink"] = ink(now)
        seen["from unlike"] = differing(now, unlike) if unlike else None
        if before is None or seen["ink"] < 300 or differing(now, before) > 10 \
                or (unlike is not None and seen["from unlike"] < 300):
            seen["steady"] = 0
            return None
        seen["steady"] = seen.get("steady", 0) + 1
        return now if seen["steady"] >= 4 else None

    def wait_list(what, unlike=None):
        seen.clear()
        found = {}

        def ready():
            found["list"] = steady_list(unlike)
            return found["list"] is not None
        j.wait_until(ready, what, timeout=60, interval=0.3,
                     detail=lambda: f"ink in the panel {seen.get('ink')}, "
                                    f"pixels differing from the list it should not be {seen.get('from unlike')}")
        return found["list"]

    def list_of(word):
        """The panel's list with the cursor inside the word (clicked). A short
        word a read of the whole window passes over is read on its line."""
        found = {}
        j.wait_until(lambda: found.update(words_shown_in_lines(j, main, [word])) or word in found,
                     f"the word '{word}' read on the page", timeout=30)
        box = found[word]
        j.click((box[0] + box[2]) // 2, box[3] - 4)
        return wait_list(f"the panel listing the symbols of '{word}'")

    def wait_shows(like, unlike, what):
        """Until the panel's list is the one like, clearly not unlike."""
        state = {}

        def shown():
            now = j.screenshot().crop(panel)
            state["difference"] = (differing(now, like), differing(now, unlike))
            return state["difference"][0] * 3 < state["difference"][1] and state["difference"][0] < 200
        j.wait_until(shown, what, timeout=60, interval=0.3,
                     detail=lambda: f"pixels differing from the right and the wrong list {state.get('difference')}")

    fish = list_of("fish")
    car = list_of("car")
    j.check(differing(fish, car) > 300, "the panel's lists of 'fish' and 'car' look different")
    j.shot("list-of-car")

    # A word typed before the first, the cursor left at its end: the panel
    # lists it. Undo takes it away; the cursor is in "Fish" again, and the
    # panel lists the symbols of "Fish", not those of the word gone.
    j.key("Home")
    j.type("Watch ")
    wait_symbols(j, main, ["watch", "fish"])
    j.key("Left")
    watch = wait_list("the panel listing the symbols of 'Watch'", unlike=fish)
    j.shot("list-of-watch")
    j.key("ctrl+z")
    j.wait_until(lambda: "watch" not in words_shown(j, main), "'Watch' taken away by Undo")
    wait_shows(fish, watch, "the panel listing the symbols of 'Fish' after Undo, not those of 'Watch'")
    j.shot("undone")

    # The paragraph's end, after its last word and the space after it: the
    # panel lists that word. A sentence typed there, its last word finished
    # by a full stop and the cursor right after it: once the word's symbol
    # shows, the panel lists it.
    j.key("End")
    wait_shows(car, fish, "the panel listing the symbols of 'car' at the paragraph's end")
    j.type("We sat.")
    wait_symbols(j, main, ["sat"])
    at_end = wait_list("the panel listing the symbols of the word typed at the end, not those of 'car'",
                       unlike=car)
    j.shot("list-at-the-end")
    # Not the list of the word before it ...
    we = list_of("we")
    j.check(differing(at_end, we) > 300, "the panel at the paragraph's end listing 'sat', not 'We' before it")
    # ... but the list of "sat" as with a space after it (typed at the end
    # of its line, the paragraph's last).
    box = words_shown(j, main)["sat"]
    j.click((box[0] + box[2]) // 2, box[3] - 4)
    j.key("End")
    j.type(" ")
    sat = wait_list("the panel listing the symbols of 'sat' with a space after it", unlike=we)
    j.check(differing(at_end, sat) * 3 < differing(at_end, we) and differing(at_end, sat) < 200,
            f"the panel at the paragraph's end listing 'sat' (pixels differing: {differing(at_end, sat)} "
            f"from the list of 'sat', {differing(at_end, we)} from that of 'We')")
    j.shot("list-of-sat")
