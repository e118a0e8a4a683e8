"""Typing the moment the word processor's document window shows: first a
cold start on a fresh profile with no bridge running, then a start again
at once after quitting, while the bridge the first run started still
serves. Each time every word typed is on the page with its picture and in
the saved document: nothing typed during the start is lost or left
without its symbol."""

from journey import Journey
from quill import bridges, save_as, start_writing, wait_symbols

ROUNDS = [
    # (what the start finds, sentence typed, its words that have pictures)
    ("no bridge, fresh profile", "The dog ran to the red ball. ", ["dog", "ran", "red", "ball"]),
    ("bridge still running", "A cat sat in the sun. ", ["cat", "sat", "sun"]),
]

with Journey("quick_start_typing") as j:
    for n, (case, sentence, words) in enumerate(ROUNDS, 1):
        running = bridges(j)
        j.log(f"{case}: bridges {running}")
        j.check(bool(running) == (n > 1), f"{case}: a bridge is running as the program starts: {bool(running)}")
        program, main = start_writing(j)
        # No wait for the page or its symbols: the keys go in at once.
        j.type(sentence)
        wait_symbols(j, main, words)
        j.shot(f"typed-{n}")

        path = j.path("Documents", f"quick{n}.qpdoc")
        save_as(j, path)
        doc = j.zip_entry(path, "doc.xml").decode("utf-8")
        for word in sentence.strip(". ").split():
            j.check(word in doc, f"{case}: the saved document holds '{word}'")

        j.activate(main)
        j.key("alt+F4")
        j.wait_text(r"sure you want to quit", timeout=30)
        j.key("alt+y")
        j.check(program.wait_exit(60) == 0, f"{case}: the program ends cleanly")
