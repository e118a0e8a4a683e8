"""How often the kit's tagger treebank uses each lemma of a class: which of
a word's translations are in use."""
import collections, os

from candidates import MAX_CANDIDATES

KIT_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'platform', 'linguistickit', 'data')

class ModelUsage:
    """How often each lemma of a word class was used in the treebank the
    kit's tagger model was trained on, read from the model's full-form
    lexicon (lines "L form analysis cut count add ...")."""
    UPOS = {'n': 'NOUN', 'vblex': 'VERB', 'adj': 'ADJ', 'adv': 'ADV'}

    def __init__(self, path):
        tags, analyses = [], []
        self.counts = collections.Counter()
        with open(path, encoding='utf-8') as f:
            for line in f:
                c = line.rstrip('\n').split('\t')
                if c[0] == 'T':
                    tags = c[1:]
                elif c[0] == 'A' and len(c) == 3:
                    analyses.append(int(c[1]))
                elif c[0] == 'L' and len(c) >= 3:
                    form = c[1].lower()
                    for reading in c[2:]:
                        analysis, cut, count, add = reading.split(' ', 3)
                        cut = int(cut)
                        lemma = (form[:len(form) - cut] if cut else form) + add
                        self.counts[(lemma, tags[analyses[int(analysis)]])] += int(count)

    def uses(self, word, tag):
        return self.counts[(word.lower(), self.UPOS[tag])]

    def in_use_second(self, candidates, key, firsts, synonyms):
        """The candidates with a word in use put second, marked "in use",
        where the treebank uses it in the class more often than the
        dictionaries' first ("hodný", kind, names the picture of good, and
        "dobrý" beside it): the commonest such word that the sources back
        as well, among the first few, unless it is the first candidate of
        another English word of the class that is no synonym ("skupina", a
        group, for a battery: a sense of its own; "malý" is first for small
        as for little; German "unabhängig" is first for independently too,
        an adverb). The first stays: the treebanks are small, and a word they
        lack ("kráva", a cow) is no rarer for that.
        [(candidate, source, votes)]"""
        tag = key[1]
        # a word is named by a word: the first that is one leads
        lead = next((i for i, c in enumerate(candidates) if ' ' not in c[0] or ' ' in key[0]), None)
        if lead is None:
            return candidates
        first = candidates[lead]
        first_uses = self.uses(first[0], tag)
        # beyond the first few only a verb that two dictionaries give and
        # the treebank uses often: the dictionaries list a verb's many uses
        # in no order of use ("geben" comes late among the entries of
        # give); a noun's later candidates are mostly other things ("rada",
        # a council, for a board), and one dictionary's late verbs other
        # senses ("přijít", to come, for hit)
        better = [c for i, c in enumerate(candidates[lead + 1:], start=lead + 1)
                  if (i < MAX_CANDIDATES or tag == 'vblex' and c[2] > 1 and self.uses(c[0], tag) >= OFTEN_USED)
                  and c[2] == first[2] and ' ' not in c[0] and self.uses(c[0], tag) > first_uses
                  and not any(k != key and k[1] == tag and not synonyms(k, key) for k in firsts.get(c[0], ()))]
        if not better:
            return candidates
        best = max(better, key=lambda c: self.uses(c[0], tag))
        rest = [c for c in candidates[lead + 1:] if c is not best]
        return candidates[:lead + 1] + [(best[0], best[1] + ', ' + IN_USE, best[2])] + rest

# how often the treebank must use a word beyond the first few candidates
# for it to name the picture
OFTEN_USED = 5

# the mark of a candidate that a picture keeps as its second name because
# the language's treebank uses it
IN_USE = 'in use'
