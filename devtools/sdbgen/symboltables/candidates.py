"""What the name tables share: the word classes' tags, how many names and
candidates a word keeps, the merging of the sources' candidate lists and
the dictionary form of a picture's word."""
import collections, difflib, unicodedata

TAG_OF_CLASS = {'noun': 'n', 'plural': 'n', 'verb': 'vblex', 'adjective': 'adj', 'adverb': 'adv'}

# the most names a picture keeps: its name and a synonym (a second synonym
# is mostly another sense of the English word: "spil", game, for a leg)
MAX_NAMES = 2
# the most candidates of one word that are weighed
MAX_CANDIDATES = 8

def ranked(lists):
    """Merges the candidate lists of several sources: a candidate two sources
    agree on comes first, then by its rank in its source, Apertium's before
    FreeDict's. [(candidate, source, votes)]"""
    votes = collections.Counter()
    first = {}
    for source, cs in lists:
        for k, c in enumerate(cs):
            votes[c] += 1
            first.setdefault(c, (k, source))
    order = sorted(first, key=lambda c: (-votes[c], first[c][0], first[c][1].startswith('freedict')))
    return [(c, 'agreed' if votes[c] > 1 else first[c][1], votes[c]) for c in order]

def base_form(wn, word, tag):
    """The dictionary form of a picture's word: "eggs" is looked up as "egg",
    "feet" as "foot" (WordNet's exception lists, then its suffix rules)."""
    pos = {'n': 'n', 'vblex': 'v', 'adj': 'a', 'adv': 'r'}[tag]
    if ' ' in word or wn.senses(word, pos) and word not in wn.exceptions.get(pos, {}):
        return word
    if word in wn.exceptions.get(pos, {}):
        return wn.exceptions[pos][word]
    rules = {'n': [('ies', 'y'), ('ches', 'ch'), ('shes', 'sh'), ('ses', 's'), ('xes', 'x'), ('s', '')],
             'v': [('ies', 'y'), ('es', 'e'), ('es', ''), ('ed', 'e'), ('ed', ''), ('ing', 'e'), ('ing', ''), ('s', '')]}
    for suffix, repl in rules.get(pos, []):
        if word.endswith(suffix) and wn.senses(word[:-len(suffix)] + repl, pos):
            return word[:-len(suffix)] + repl
    return word

# how like the English word a translation must be written to count as its
# cognate ("winnen" for win, "groep" for group, "droom" for dream)
COGNATE_LIKENESS = 0.6

def likeness(english, candidate):
    """How alike two words are written, accents aside (0 to 1)."""
    plain = lambda w: ''.join(c for c in unicodedata.normalize('NFKD', w.lower()) if not unicodedata.combining(c))
    return difflib.SequenceMatcher(None, plain(english), plain(candidate)).ratio()

def cognates_first(english, candidates):
    """The candidates with, among those of as many votes, the ones written
    like the English word first, likest first: in the Germanic languages
    the word English shares is the everyday one ("winnen" before "behalen",
    "beginnen" before "aanvangen"), which dictionaries that order a sense's
    words by letter put anywhere. [(candidate, source, votes)]"""
    def cognate(c):
        alike = likeness(english, c[0])
        return alike if alike >= COGNATE_LIKENESS and ' ' not in c[0] else 0
    order = {c[0]: i for i, c in enumerate(candidates)}
    return sorted(candidates, key=lambda c: (-c[2], -cognate(c), order[c[0]]))
