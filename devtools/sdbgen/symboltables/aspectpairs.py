"""Verbs of one meaning in two aspects: the imperfective of an action going
on or repeated ("robić", "otwierać", "dawać") and the perfective of one
done ("zrobić", "otworzyć", "dać"). A text uses both, telling what happened
mostly with the perfective, and the dictionaries name a picture by one of
them, so its partner names the picture too."""

# the languages whose verbs name pictures with their aspect partners, and
# the analyser's tags of the two aspects
ASPECT_PAIRS = {'Polish': ('impf', 'perf')}

# the prefixes that make a perfective ("z-robić", "prze-czytać", "za-pytać"),
# longest first; a pair shares its root past them
PREFIXES = sorted(['prze', 'przy', 'roz', 'ode', 'od', 'obe', 'ob', 'wy', 'za', 'na', 'po', 'pode', 'pod', 'do',
                   'u', 'z', 's', 'ś', 'ze', 'w', 'we', 'o', 'nad', 'wz', 'ws'], key=lambda p: -len(p))
# the shortest verb a bare prefix pairs ("u-ryć", to hide, is no "ryć")
SHORTEST = 5
# the letters of the root two partners share past a common prefix
# ("za-cz-ynać", "za-cz-ąć"; "o-tw-ierać", "o-tw-orzyć"; "z-na-jdować",
# "z-na-leźć"), and of one without a prefix ("kup-ować", "kup-ić")
SHARED_ROOT = 2
SHARED_START = 3

def aspect(analyser, word, tags):
    """The word's aspect as a verb's lemma (one of tags), or None when the
    analyser gives none or both."""
    analyser.prime([word])
    units = analyser.cache.get(word) or []
    if len(units) != 1:
        return None
    found = {t for lemma, ts, _ in units[0][1] if lemma.lower() == word and ts and ts[0] == 'vblex'
             for t in ts if t in tags}
    return found.pop() if len(found) == 1 else None

def shared_start(a, b):
    n = 0
    while n < min(len(a), len(b)) and a[n] == b[n]:
        n += 1
    return n

def paired(a, b):
    """Whether two verbs of one English word look like partners: one is the
    other with a prefix ("robić", "zrobić"), or they share their root past
    a common prefix ("zaczynać", "zacząć") and not only the prefix
    ("przechodzić", "przełączyć")."""
    short, long_ = sorted((a, b), key=len)
    if len(short) >= SHORTEST and any(long_ == p + short for p in PREFIXES):
        return True
    shared = shared_start(a, b)
    prefix = next((p for p in PREFIXES if a.startswith(p) and b.startswith(p)), '')
    return shared - len(prefix) >= SHARED_ROOT if prefix else shared >= SHARED_START

def partner(analyser, word, lists, tags, taken):
    """The aspect partner of a verb among one English word's candidates
    (lists: [(source, [candidate, ...])]), or None: a verb of the other
    aspect that names nothing yet and pairs with the word."""
    mine = aspect(analyser, word, tags)
    if mine is None:
        return None
    other = tags[1] if mine == tags[0] else tags[0]
    for _, cs in lists:
        for c in cs:
            c = c.lower()
            if ' ' in c or c == word or c in taken:
                continue
            if aspect(analyser, c, tags) == other and not analyser.function_word(c) and paired(word, c):
                return c
    return None
