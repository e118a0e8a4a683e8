"""Candidates reached through German: the English word's German
translations, then FreeDict's German-to-X dictionaries. Those list a German
word's commonest sense and its commonest translation first ("gewinnen":
"vinna", "wygrać", "κερδίζω"), which the English-to-X dictionaries of these
languages, ordered by letter or not at all, do not tell."""
import os

from analysers import Analyser, bilingual
from candidates import MAX_CANDIDATES, ranked
from freedict import FreeDict, freedict_candidates
from treebankusage import KIT_DATA, ModelUsage

# the German words of one English word that are followed: the dictionaries'
# first two and the one the German treebank uses most
GERMAN_WORDS = 2
# the translations of one German word that count: its first sense's first
TRANSLATIONS = 2

def german_words(keys):
    """{(English word, tag): [German word, ...]} for single English words:
    the first candidates of the English-German dictionary and the
    German-English one read the other way, each of which the German-English
    dictionary translates back to the English word, and the one of them
    the German treebank uses most in the class."""
    deu = FreeDict('deu')
    back = FreeDict('deu', reverse=True)
    inverted = back.inverted(capitals=True)
    usage = ModelUsage(os.path.join(KIT_DATA, 'deu.model'))
    out = {}
    for k in keys:
        if ' ' in k[0]:
            continue
        cands = ranked([('freedict', freedict_candidates(deu, k[0], k[1])),
                        ('freedict deu-eng reversed', inverted.get(k[0], []))])
        words = [c for c, _, _ in cands[:MAX_CANDIDATES] if ' ' not in c and back.translates_back(c, k[0])]
        chosen = words[:GERMAN_WORDS]
        used = max(words, key=lambda c: usage.uses(c, k[1]), default=None)
        if used and usage.uses(used, k[1]) > 0 and used not in chosen:
            chosen.append(used)
        if chosen:
            out[k] = chosen
    return out

def through_german(keys, german, code):
    """{key: [X candidate, ...]}: each German word's first translations in
    FreeDict's German-to-X dictionary, in the German words' order."""
    fd = FreeDict(code, source='deu')
    out = {}
    for k in keys:
        cands = []
        for word in german.get(k, []):
            for c in freedict_candidates(fd, word, k[1])[:TRANSLATIONS]:
                if c not in cands:
                    cands.append(c)
        out[k] = cands
    return out

def onwards(keys, candidates, hops):
    """{key: [candidate, ...]} carried on through Apertium's pairs: each hop
    (the analyser of the language the candidates are in, and the bilingual
    dictionary to the next) translates each candidate's first reading of the
    key's class. Swedish words reached through German lead on to Norwegian
    ("vinna": "vinne") and from there to Danish ("vinde")."""
    for analyser_bin, bidix in hops:
        analyser = Analyser(analyser_bin)
        analyser.prime([c.lower() for cs in candidates.values() for c in cs])
        readings = {}
        for k, cs in candidates.items():
            readings[k] = [r for c in cs for r in analyser.check(c.lower(), k[1])[1][:1]]
        translated = bilingual(bidix, [r for rs in readings.values() for r in rs])
        candidates = {k: list(dict.fromkeys(t for r in rs for t in translated.get(r, []))) for k, rs in readings.items()}
    return candidates

def backed(candidates, lists):
    """The candidates that another source gives too: read through two
    dictionaries, a German word's other senses lead astray ("bekommen",
    to get, beside win; "Blatt", a hand of cards, to "liść", a leaf), so
    German's word only backs a candidate, never names a picture alone."""
    others = {c for _, cs in lists for c in cs}
    return [c for c in candidates if c in others]
