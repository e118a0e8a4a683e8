"""Verbs for a language whose English-to-X dictionary has hardly any
(Hungarian): from its verbal nouns and its X-to-English dictionary."""
import collections, re

from analysers import HunspellAnalyser
from freedict import clean_candidate, freedict_candidates, is_affix

def verb_translations(back):
    """{X word: [English verbs]} of an X-to-English dictionary: the single
    English verbs ("to eat, ate, eaten") among each entry's translations, in
    the entry's order."""
    out = collections.defaultdict(list)
    for head, places in back.index.items():
        for off, length in places:
            lines = back.data[off:off + length].decode('utf-8', 'replace').split('\n')
            if is_affix(lines[0].split('/')[0]):
                continue
            word = clean_candidate(lines[0].split('/')[0])
            if not word or ' ' in word or word[0].isupper():
                continue
            for line in lines[1:]:
                m = re.match(r'^(?:\d+\.\s*)?to ([a-z]+)(?:,|$)', line.strip())
                if m and m.group(1) not in out[word]:
                    out[word].append(m.group(1))
    return out

def gerunds(verb):
    """The -ing forms an English verb may take ("make": making, "run":
    running, "lie": lying)."""
    forms = [verb + 'ing']
    if verb.endswith('ie'):
        forms.append(verb[:-2] + 'ying')
    elif verb.endswith('e') and not verb.endswith(('ee', 'ye', 'oe')):
        forms.append(verb[:-1] + 'ing')
    elif re.search(r'[^aeiou][aeiou][bdgklmnprt]$', verb):
        forms.append(verb + verb[-1] + 'ing')
    return forms

def central_verb(wn, verbs):
    """The English verb that stands for a whole entry: the one sharing a
    WordNet sense with most of the others ("give" among gift, impart,
    provide, render, hand ...), the earlier one where none or several
    do."""
    senses = {v: set(wn.senses(v, 'v')) for v in verbs}
    shared = lambda v: sum(1 for u in verbs if u != v and senses[u] & senses[v])
    return min(verbs, key=lambda v: (-shared(v), verbs.index(v))) if verbs else None

def verb_candidates(keys, fd, back, analyser, wn):
    """Candidates for the English verbs among keys from a language whose
    English-to-X dictionary has verbal nouns but hardly a verb (the
    English-Hungarian one): {key: [(source, [X verbs])]}. A verb whose
    noun translates the English -ing form ("evés", eating, of "eszik") and
    whose X-to-English entry gives the verb back comes first; then each X
    verb names the English verb that stands for its whole X-to-English entry
    ("ad": give)."""
    verbs_of = verb_translations(back)
    by_central = collections.defaultdict(list)
    for word, verbs in verbs_of.items():
        if analyser.check(word, 'vblex')[0] == 'checked':
            by_central[central_verb(wn, verbs)].append(word)
    out = {}
    for k in keys:
        english, tag = k
        if tag != 'vblex' or ' ' in english:
            continue
        from_nouns = []
        for form in gerunds(english):
            for noun in freedict_candidates(fd, form, 'n'):
                for stem, cls, _ in analyser.readings(noun) if ' ' not in noun else []:
                    if cls in HunspellAnalyser.CLASSES['vblex'] and english in verbs_of.get(stem, ()) \
                            and stem not in from_nouns:
                        from_nouns.append(stem)
        out[k] = [('freedict, verbal noun', from_nouns), ('freedict %s reversed, main verb' % back.code,
                                                          by_central.get(english, []))]
    return out
