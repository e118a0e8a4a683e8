"""names/<Language>.csv and links/<Language>.csv: the pictures' names in
the other languages, translated from the English ones and checked."""
import collections, os, re, sys

from analysers import Analyser, bilingual, make_analyser
from aspectpairs import ASPECT_PAIRS, partner
from candidates import MAX_CANDIDATES, MAX_NAMES, TAG_OF_CLASS, base_form, cognates_first, ranked
from freedict import FreeDict, freedict_candidates
from germanpivot import backed, german_words, onwards, through_german
from hungarianverbs import verb_candidates
from languages import (COGNATES_FIRST, INVERTED, INVERTED_FOR_LINKS, LANGUAGES, LEMMA_SHAPES, LINKED_AGREED,
                       LINKED_FIRST, LINKED_UNANALYSED, ONWARDS_FROM_SWEDISH, OTHER_CLASS_LINKS, REVERSE,
                       THROUGH_GERMAN, USAGE_MODELS, VERB_SPELLINGS, VERBS_FROM_NOUNS)
from treebankusage import IN_USE, KIT_DATA, ModelUsage

def pivot_readings(keys, candidates, analyser):
    """Analysed readings of each key's candidates in a pivot language:
    {key: [reading, ...]} for those the analyser confirms."""
    out = {}
    analyser.prime([c.lower() for cs in candidates.values() for c in cs])
    for key, cands in candidates.items():
        readings = []
        for c in cands:
            status, ok = analyser.check(c.lower(), key[1])
            readings += ok[:1]
        out[key] = readings
    return out

def first_sense_is_name(wn, word):
    """Whether WordNet's commonest noun sense of the word is an instance:
    a particular city, person or river rather than a kind of thing."""
    senses = wn.senses(word, 'n')
    return bool(senses) and any(sym == '@i' for sym, _, _ in wn.synsets.get(('n', senses[0]), ([], []))[1])

def linked_words(concepts, links_path, wn):
    """The English words of links/English.csv that show a picture of their
    own word class, commonest first: [(word, tag, picture's word, picture's
    id)]. A language names the same pictures through its translations of
    these words, as English does through the links."""
    pictures = {}
    for word, cls, pic, pid in concepts:
        pictures.setdefault(pic, (word, cls, pid))
    own = {(w, TAG_OF_CLASS.get(c)) for w, c, _, _ in concepts}
    out, seen = [], set()
    with open(links_path, encoding='utf-8') as f:
        f.readline()
        for line in f:
            word, cls, pic, via = line.rstrip('\n').split(';')
            if pic not in pictures or via.startswith('derived') or ' ' in word or len(word) < 3:
                continue
            pword, pcls, pid = pictures[pic]
            tag = TAG_OF_CLASS.get(cls)
            # an adverb shows the picture of the adjective it is made from
            # ("quickly", fast), as in English: the two share their codes
            same_class = TAG_OF_CLASS.get(pcls) == tag or (tag == 'adv' and pcls == 'adjective')
            if tag is None or not same_class or pcls == 'plural' or (word, tag) in own:
                continue
            if (word, tag) in seen:
                continue
            # a word whose commonest sense is a name (a city, a person)
            # translates as the common word it also is: "nakki", a
            # frankfurter, would show Frankfurt's city
            if tag == 'n' and first_sense_is_name(wn, word):
                continue
            seen.add((word, tag))
            out.append((word, tag, pword, pid, via == 'synonym'))
    pos_of = {'n': 'n', 'vblex': 'v', 'adj': 'a', 'adv': 'r'}
    uses = lambda w, t: sum(wn.counts.get((w, pos_of[t]), {}).values())
    out.sort(key=lambda l: (-uses(l[0], l[1]), l[0], l[1]))
    return out

def place_adjectives(links_path):
    """[(adjective, flag picture)] of the English links that show a place's
    flag for its adjective ("swedish": flag_Sweden)."""
    out = []
    with open(links_path, encoding='utf-8') as f:
        f.readline()
        for line in f:
            word, cls, pic, via = line.rstrip('\n').split(';')
            if cls == 'adjective' and pic.startswith('flag_') and via.startswith('derived '):
                out.append((word, pic))
    return out

CONTENT_TAGS = ('n', 'vblex', 'adj', 'adv')

def fits_shape(lang, word, tag):
    """Whether a word has the shape of a dictionary form of the class, where
    the language's verbs have one of their own (LEMMA_SHAPES)."""
    if lang not in LEMMA_SHAPES:
        return True
    verb_like = re.search(LEMMA_SHAPES[lang], word) is not None
    return verb_like == (tag == 'vblex')

def usual_spelling(lang, word):
    """The spelling the language's tagger gives a verb written two ways
    ("απαντώ" for "απαντάω", VERB_SPELLINGS)."""
    for other, usual in VERB_SPELLINGS.get(lang, ()):
        if word.endswith(other):
            return word[:-len(other)] + usual
    return word

def spellings(lang, word, tag):
    """The word and, for a verb written two ways, its other spelling: a
    dictionary may list either ("απαντάω" in the Greek-English one)."""
    out = [word]
    if tag == 'vblex':
        for other, usual in VERB_SPELLINGS.get(lang, ()):
            if word.endswith(usual):
                out.append(word[:-len(usual)] + other)
    return out

def derived_links(links_path):
    """[(word, tag, picture, class)] of the English links that show a word
    the picture of a word of another class it derives from or gives ("answer"
    the verb, the answer; "exist", existence), places' adjectives aside."""
    out = []
    with open(links_path, encoding='utf-8') as f:
        f.readline()
        for line in f:
            word, cls, pic, via = line.rstrip('\n').split(';')
            if via.startswith('derived ') and not pic.startswith('flag_') and ' ' not in word \
                    and cls in TAG_OF_CLASS and cls != 'plural':
                out.append((word, TAG_OF_CLASS[cls], pic, cls))
    return out

# the X-to-English dictionaries that say whether a candidate translates
# back to the English word: FreeDict's, where there is one
BACK_DICTIONARIES = {'Spanish': 'spa', 'French': 'fra', 'Italian': 'ita', 'Portuguese': 'por',
                     'German': 'deu', 'Dutch': 'nld', 'Swedish': 'swe', 'Danish': 'dan', 'Polish': 'pol',
                     'Czech': 'ces', 'Greek': 'ell', 'Hungarian': 'hun'}
_back = {}

def back_agrees(lang, candidate, key):
    """Whether the candidate may name the English word of key: true when
    the language's X-to-English dictionary gives the English word back for
    it, or does not know the candidate (nothing to tell); false when it
    knows the candidate only by other words. A phrase of the English side
    agrees through any of its words of four letters or more."""
    code = BACK_DICTIONARIES.get(lang)
    if not code:
        return True
    if code not in _back:
        _back[code] = FreeDict(code, reverse=True)
    back = _back[code]
    forms = spellings(lang, candidate, key[1])
    if not any(next(iter(back.entries(f)), None) is not None for f in forms):
        return True
    english = [key[0]] + ([w for w in key[0].split(' ') if len(w) >= 4] if ' ' in key[0] else [])
    return any(back.translates_back(f, e) for f in forms for e in english)

# pictures of names (flags, countries, a club's kit, maps): their phrases'
# head words are no names of them
PROPER_PHRASES = ('flag ', 'country ', 'football kit ', 'map ')

def named_head(picture):
    """Whether a picture's name ends in a capitalised word, the head of a
    proper name ("Ash_Wednesday", "Shrove_Tuesday_1", "Milky_Way")."""
    words = [w for w in picture.split('_') if w.isalpha()]
    return bool(words) and words[-1][0].isupper()

def translate_all(concepts, heads, languages, out_dir, wn, links=(), places=(), derived=()):
    """Writes names/<Language>.csv for each language; returns report lines.
    links (from linked_words) are translated too: each word's best checked
    translation that names nothing else names its picture, behind the
    picture's own names. derived (from derived_links) are translated
    into the language's own links where it takes them."""
    todo = [(w, cls, pic, pid) for w, cls, pic, pid in concepts if cls in TAG_OF_CLASS]
    # the English words that show a picture themselves, by name or link
    english_pictured = {w for w, _, _, _ in concepts if ' ' not in w} | {w for w, _, _, _, _ in links}
    # what to translate for each picture: its phrase, then a fallback
    plan = {}
    for w, cls, pic, pid in todo:
        tag = TAG_OF_CLASS[cls]
        pos = {'n': 'n', 'vblex': 'v', 'adj': 'a', 'adv': 'r'}[tag]
        base = base_form(wn, w, tag)
        steps = [((base, tag), 'name', '')]
        # the other words of the picture's synset name the same concept
        senses = wn.senses(base, pos)
        synset = wn.synsets.get((pos, senses[0])) if senses else None
        if synset:
            for other in synset[0][:4]:
                other = other.replace('_', ' ')
                if other != base and re.fullmatch(r"[a-z][a-z' -]*", other):
                    # a synonym's name may have its own picture ("huis" for
                    # family, through "house"): offered behind it
                    steps.append(((other, tag), 'head', 'synonym ' + other))
        # a picture named by a phrase the dictionaries lack is named by its
        # head word: "angry" for "angry man", "juice" for "apple juice"
        head = heads.get(pid)
        if head and head[1] in TAG_OF_CLASS:
            steps.append(((base_form(wn, head[0], TAG_OF_CLASS[head[1]]), TAG_OF_CLASS[head[1]]), 'head',
                          'head word ' + head[0]))
        # a noun phrase's picture names its head word: where English shows
        # that word no picture of its own as the word's picture ("kopp" for
        # an egg cup), else only behind the word's other pictures (role
        # "phrase": "cesta" finds the dog basket after the basket, and
        # "tiempo" shows no bedtime); never for a name's picture: a union's
        # flag is no union, nor a feast day's picture, whose head is part of
        # its name: Shrove Tuesday is no Tuesday, Boxing Day no day
        elif cls in ('noun', 'plural') and ' ' in w and not w.startswith(PROPER_PHRASES) \
                and not named_head(pic):
            last = w.split(' ')[-1]
            head_word = base_form(wn, last, 'n')
            pictured = head_word in english_pictured or last in english_pictured
            steps.append(((head_word, 'n'), 'phrase' if pictured else 'head', 'head word ' + last))
        elif cls == 'verb' and ' ' in w:
            # "wash hands": the verb comes first
            first = w.split(' ')[0]
            steps.append(((base_form(wn, first, 'vblex'), 'vblex'), 'head', 'head word ' + first))
        # last, the broader concept's words ("lotion" for "aftershave")
        if synset and not head:
            # (a kind's, not an instance's: the Hanging Gardens of Babylon
            # are no garden to name)
            for ptr, p2, off in synset[1]:
                if ptr == '@' and (p2, off) in wn.synsets:
                    for other in wn.synsets[(p2, off)][0][:2]:
                        other = other.replace('_', ' ')
                        if re.fullmatch(r"[a-z][a-z' -]*", other):
                            steps.append(((other, tag), 'head', 'broader ' + other))
                    break
        plan[pid] = steps
    named_keys = {k for steps in plan.values() for k, _, _ in steps} | {(w, t) for w, t, _, _, _ in links} \
        | {(w, 'adj') for w, _ in places}
    keys = sorted(named_keys | {(w, t) for w, t, _, _ in derived})

    eng = bilingual('apertium-eng-spa/eng-spa.autobil.bin', ['%s<%s>' % k for k in keys])
    eng = {k: eng.get('%s<%s>' % k, []) for k in keys}
    spa_fd = FreeDict('spa')
    spa_fd_c = {k: freedict_candidates(spa_fd, k[0], k[1]) for k in keys}
    # Spanish is also reached from the French, Italian and Portuguese
    # dictionaries through Apertium's dictionaries of those pairs
    spa_via = {}
    for code, analyser, bidix in (('fra', 'apertium-fr-es/fr-es.automorf.bin', 'apertium-fr-es/fr-es.autobil.bin'),
                                  ('ita', 'apertium-spa-ita/ita-spa.automorf.bin', 'apertium-spa-ita/ita-spa.autobil.bin'),
                                  ('por', 'apertium-es-pt/pt-es.automorf.bin', 'apertium-es-pt/pt-es.autobil.bin')):
        fd = FreeDict(code)
        readings = pivot_readings(keys, {k: freedict_candidates(fd, k[0], k[1])[:2] for k in keys}, Analyser(analyser))
        translated = bilingual(bidix, [r for rs in readings.values() for r in rs])
        spa_via[code] = {k: list(dict.fromkeys(t for r in readings[k] for t in translated.get(r, []))) for k in keys}
    spanish_lists = {k: [('apertium eng-spa', eng[k]), ('freedict', spa_fd_c[k])]
                        + [('freedict %s, apertium' % code, spa_via[code][k]) for code in spa_via] for k in keys}
    spanish = {k: [c for c, _, _ in ranked(spanish_lists[k])] for k in keys}
    pivots = {'spa': pivot_readings(keys, spanish, Analyser('apertium-eng-spa/spa-eng.automorf.bin'))}
    nob_fd = FreeDict('nor')
    norwegian = {k: freedict_candidates(nob_fd, k[0], k[1]) for k in keys}
    pivots['nob'] = pivot_readings(keys, norwegian, Analyser('apertium-nno-nob/nob-nno.automorf.bin'))

    german = german_words(keys) if any(l in THROUGH_GERMAN or l in ONWARDS_FROM_SWEDISH for l in languages) else {}

    report = []
    reverse_dicts = {}
    inverted_dicts = {}
    verb_lists = {}
    for lang in languages:
        code, analyser_bin, pivot = LANGUAGES[lang]
        fd = FreeDict(code) if code else None
        via = {}
        if pivot:
            readings = [r for rs in pivots[pivot[0]].values() for r in rs]
            translated = bilingual(pivot[1], readings)
            for k, rs in pivots[pivot[0]].items():
                via[k] = list(dict.fromkeys(t for r in rs for t in translated.get(r, [])))
        analyser = make_analyser(analyser_bin) if analyser_bin else None
        via_german, german_source = {}, None
        if lang in THROUGH_GERMAN:
            via_german = through_german(keys, german, THROUGH_GERMAN[lang])
            german_source = 'freedict deu-%s via German' % THROUGH_GERMAN[lang]
        elif lang in ONWARDS_FROM_SWEDISH:
            via_german = onwards(keys, through_german(keys, german, 'swe'), ONWARDS_FROM_SWEDISH[lang])
            german_source = 'freedict deu-swe, apertium via German'
        usage = ModelUsage(os.path.join(KIT_DATA, USAGE_MODELS[lang])) if lang in USAGE_MODELS else None
        # the candidates of every key, checked
        checked = {}
        checked_links = {}
        # each key's sources, where a verb's aspect partner is looked for
        sources = {}
        for k in keys:
            lists = []
            if lang == 'Spanish':
                lists += spanish_lists[k]
            else:
                if pivot:
                    lists.append(('apertium via ' + pivot[0], via.get(k, [])))
                if fd:
                    lists.append(('freedict', freedict_candidates(fd, k[0], k[1])))
            if lang in ASPECT_PAIRS and k[1] == 'vblex':
                sources[k] = lists + [(german_source, via_german.get(k, []))]
            if via_german.get(k):
                lists.append((german_source, backed(via_german[k], lists)))
            if lang in VERBS_FROM_NOUNS and k[1] == 'vblex':
                if lang not in verb_lists:
                    verb_lists[lang] = verb_candidates(keys, fd, FreeDict(REVERSE[lang], reverse=True), analyser, wn)
                lists += verb_lists[lang].get(k, [])
            # one spelling of a verb written two ways, the tagger's
            if lang in VERB_SPELLINGS and k[1] == 'vblex':
                lists = [(src, list(dict.fromkeys(usual_spelling(lang, c) for c in cs))) for src, cs in lists]
            if lang in REVERSE:
                if lang not in reverse_dicts:
                    reverse_dicts[lang] = FreeDict(REVERSE[lang], reverse=True)
                back = reverse_dicts[lang]
                candidates = [c for _, cs in lists for c in cs]
                lists.append(('freedict %s-eng' % REVERSE[lang],
                              [c for c in dict.fromkeys(candidates)
                               if any(back.translates_back(s, k[0]) for s in spellings(lang, c, k[1]))]))
            if lang in INVERTED and analyser:
                if lang not in inverted_dicts:
                    inverted_dicts[lang] = FreeDict(INVERTED[lang], reverse=True).inverted()
                if ' ' not in k[0]:
                    reversed_list = ('freedict %s-eng reversed' % INVERTED[lang], inverted_dicts[lang].get(k[0], []))
                    if lang in INVERTED_FOR_LINKS:
                        checked_links[k] = ranked(lists + [reversed_list])
                    else:
                        lists.append(reversed_list)
            # without an analyser, the X-to-English dictionary read the other
            # way proposes the words that the tagger's treebank uses in the
            # class ("παράθυρο" for window, which the English-Greek
            # dictionary lacks; the German nouns with their capitals). It
            # lists them in no order of use, so it adds words and does not
            # vote on the others' ("Bedeutung" would outvote "Gewicht")
            elif lang in REVERSE and usage and ' ' not in k[0]:
                if lang not in inverted_dicts:
                    inverted_dicts[lang] = FreeDict(REVERSE[lang], reverse=True).inverted(capitals=True)
                known = {c for _, cs in lists for c in cs}
                reversed_words = inverted_dicts[lang].get(k[0], [])
                if lang in VERB_SPELLINGS and k[1] == 'vblex':
                    reversed_words = list(dict.fromkeys(usual_spelling(lang, c) for c in reversed_words))
                lists.append(('freedict %s-eng reversed, in the treebank' % REVERSE[lang],
                              [c for c in reversed_words if c not in known and usage.uses(c, k[1]) > 0]))
            checked[k] = ranked(lists)
            if lang in COGNATES_FIRST:
                checked[k] = cognates_first(k[0], checked[k])
                if k in checked_links:
                    checked_links[k] = cognates_first(k[0], checked_links[k])
        if usage:
            def synonyms(a, b):
                """Whether two English words of one class share a sense."""
                pos = {'n': 'n', 'vblex': 'v', 'adj': 'a', 'adv': 'r'}[a[1]]
                return a[1] == b[1] and bool(set(wn.senses(a[0], pos)) & set(wn.senses(b[0], pos)))
            # each word that stands first for some English word and class
            # (of the words that name pictures: a word translated only for
            # another class's picture keeps no word from naming its own)
            firsts = collections.defaultdict(set)
            for k, cands in checked.items():
                if cands and k in named_keys:
                    firsts[cands[0][0]].add(k)
            for k in keys:
                checked[k] = usage.in_use_second(checked[k], k, firsts, synonyms)
        if analyser:
            analyser.prime([c.lower() for cs in list(checked.values()) + list(checked_links.values()) for c, _, _ in cs])
        rows = []
        # the rows that name a picture, with the English word and class
        # their name translates
        naming = []
        named = dropped = by_head = 0
        for w, cls, pic, pid in todo:
            kept = []
            for k, role, note in plan[pid]:
                if kept:
                    break
                cands = checked[k]
                # one word for one word: a phrase only translates a phrase
                if ' ' not in k[0]:
                    cands = [c for c in cands if ' ' not in c[0]] + [c for c in cands if ' ' in c[0]]
                results = []
                # the first few candidates: the rest are rarer senses
                for c, src, votes in cands[:MAX_CANDIDATES]:
                    status = analyser.check(c.lower(), k[1])[0] if analyser else 'unchecked'
                    # a name of a picture's head word, synonym or broader
                    # word that the X-to-English dictionary knows but never
                    # gives that English word back for reaches the picture
                    # through one English homonym alone: "président" for a
                    # loudspeaker (through speaker), "presidente" for a
                    # computer's speaker
                    if not status.startswith('dropped') and role in ('head', 'phrase') \
                            and not back_agrees(lang, c, k):
                        status = 'dropped-sense'
                    # a broader word's name that is also a word of another
                    # class names no thing: Romanian "european", a
                    # European, would show a Swede for the adjective
                    if status == 'checked' and note.startswith('broader') and k[1] == 'n' \
                            and analyser.other_class(c.lower(), k[1]):
                        status = 'dropped-other-class'
                    results.append([c, src, votes, status])
                # a word the analyser does not know is kept, marked, only when
                # no candidate was confirmed (the analyser's lexicon is small)
                if analyser and not any(r[3] == 'checked' for r in results):
                    for r in results:
                        if r[3] == 'dropped-unknown' and ' ' not in r[0]:
                            r[3] = 'unchecked'
                            break
                for c, src, votes, status in results:
                    if not status.startswith('dropped') and kept:
                        # a synonym only when as well attested as the name,
                        # and only where an analyser confirmed both
                        # a word in use names the picture's own word, not the
                        # head word of its phrase ("olovo", lead the metal,
                        # for an extension lead)
                        in_use = src.endswith(IN_USE) and len(kept) < MAX_NAMES and role == 'name'
                        if not in_use and (len(kept) >= MAX_NAMES or votes < kept[0] or status != 'checked'
                                           or not analyser):
                            status = 'dropped-surplus'
                    if status.startswith('dropped'):
                        dropped += 1
                    else:
                        kept.append(votes)
                        naming.append((len(rows), k))
                    rows.append((pid, w, c, status, role, src + (', ' + note if note else '')))
                if kept and role in ('head', 'phrase'):
                    by_head += 1
            named += bool(kept)
        # the linked words: the first candidate the analyser confirms (or,
        # without one, that two sources agree on) and that names no picture
        # yet; a rarer word's candidate goes to the commoner word before it
        if links and (analyser or lang in LINKED_UNANALYSED):
            # (a phrase's head word never shows that picture alone: it
            # stays free to name a linked one)
            taken = {c.lower() for _, _, c, status, role, _ in rows
                     if status in ('checked', 'unchecked') and role != 'phrase'}
            by_link = 0
            for word, tag, pword, pid, synonym in links:
                cands = checked_links.get((word, tag)) or checked[(word, tag)]
                for rank, (c, src, votes) in enumerate(cands[:MAX_CANDIDATES]):
                    if ' ' in c or c.lower() in taken:
                        continue
                    # a pivot's translation of a translation alone is too
                    # loose for a word linked to a broader or nearby
                    # picture where the language has a dictionary of its
                    # own ("band", a ring: "bando", a faction, "parti"),
                    # and so is German's word alone ("förbättra", to
                    # improve, for reclaim)
                    if votes < 2 and (src.startswith('apertium via') and code or src.endswith('via German')) \
                            and not synonym:
                        continue
                    agreed = votes > 1 or lang in LINKED_FIRST and rank == 0
                    if lang in LINKED_AGREED and votes < 2:
                        continue
                    status = analyser.check(c.lower(), tag)[0] if analyser else ('unchecked' if agreed else None)
                    if status not in ('checked', 'unchecked'):
                        continue
                    if analyser and tag != 'adv' and analyser.function_word(c.lower()):
                        continue
                    # a thing's loose name must not take over a word of
                    # another class ("goed", good, for a ranch): the word's
                    # own reading would lose to the thing's picture
                    if analyser and tag == 'n' and analyser.other_class(c.lower(), tag):
                        continue
                    taken.add(c.lower())
                    naming.append((len(rows), (word, tag)))
                    rows.append((pid, pword, c, status, 'head', '%s, link %s' % (src, word)))
                    by_link += 1
                    break
            report.append('%s: %d names through English links' % (lang, by_link))
            print(report[-1], file=sys.stderr)
        # a verb's aspect partner names its picture too ("zrobić" beside
        # "robić"), behind the picture's other names
        if lang in ASPECT_PAIRS and analyser:
            taken = {r[2].lower() for r in rows if r[3] in ('checked', 'unchecked') and r[4] != 'phrase'}
            partners = []
            for i, k in naming:
                pid, w, c, status, role, src = rows[i]
                if k[1] != 'vblex' or ' ' in c:
                    continue
                other = partner(analyser, c.lower(), sources.get(k, []), ASPECT_PAIRS[lang], taken)
                if other:
                    taken.add(other)
                    partners.append((pid, w, other, 'checked', role, 'aspect partner of %s' % c))
            rows += partners
            report.append('%s: %d verbs name pictures as their partners do' % (lang, len(partners)))
            print(report[-1], file=sys.stderr)
        # a place's adjective shows its flag, as in English ("norsk",
        # Norwegian): a link table of the language's own, since a name of
        # the flag would make the adjective a noun. The first candidate
        # the analyser confirms as an adjective, or without one that two
        # sources agree on.
        if places:
            place_rows, seen = [], set()
            capitalised = FreeDict(INVERTED[lang], reverse=True).inverted(capitals=True) \
                if lang in INVERTED and analyser else {}
            for word, pic in places:
                cands = checked[(word, 'adj')][:MAX_CANDIDATES]
                cands += [(c, 'freedict reversed', 1) for c in capitalised.get(word, [])
                          if c[0].isupper() and c not in [x[0] for x in cands]]
                for c, src, votes in cands:
                    if ' ' in c:
                        continue
                    # without an analyser, a word the treebank uses as an
                    # adjective: the dictionaries give people and languages
                    # too ("němec", a German) and other senses ("silbrig",
                    # silvery, for Argentine)
                    status = analyser.check(c.lower(), 'adj')[0] if analyser else \
                        ('unchecked' if votes > 1 and usage and usage.uses(c, 'adj') > 0 else None)
                    # Dutch writes them with a capital ("Noors")
                    if analyser and status != 'checked' and c != c.lower():
                        status = analyser.check(c, 'adj')[0]
                    if status == 'checked' and getattr(analyser, 'form_of_another_word', None) \
                            and analyser.form_of_another_word(c.lower()):
                        continue
                    if status in ('checked', 'unchecked'):
                        if c.lower() not in seen:
                            seen.add(c.lower())
                            place_rows.append((c.lower(), 'adjective', pic, word))
                        break
            # a word showing the picture of a word of another class it
            # derives from or gives, as in English ("απαντώ", to answer,
            # the answer): the best confirmed translation, as for the
            # linked words, which the language's analyser reads in the
            # word's own class
            by_place = len(place_rows)
            by_derivation = 0
            if lang in OTHER_CLASS_LINKS:
                for word, tag, pic, cls in derived:
                    for c, src, votes in checked[(word, tag)][:MAX_CANDIDATES]:
                        if ' ' in c:
                            continue
                        if votes < 2 and (src.startswith('apertium via') and code or src.endswith('via German')
                                          or lang in LINKED_AGREED or not analyser):
                            continue
                        if analyser and (analyser.check(c.lower(), tag)[0] != 'checked'
                                         or tag != 'adv' and analyser.function_word(c.lower())):
                            continue
                        # without an analyser, a word of the class's shape
                        # ("τροχός", a wheel, is no verb) that the tagger's
                        # treebank does not use in other classes only
                        if not analyser and (not fits_shape(lang, c, tag) or usage and not usage.uses(c, tag)
                                             and any(usage.uses(c, t) for t in CONTENT_TAGS if t != tag)):
                            continue
                        if (c.lower(), cls) not in seen:
                            seen.add((c.lower(), cls))
                            place_rows.append((c.lower(), cls, pic, word))
                            by_derivation += 1
                        break
            links_dir = os.path.join(os.path.dirname(out_dir), 'links')
            with open(os.path.join(links_dir, lang + '.csv'), 'w', encoding='utf-8') as f:
                f.write('word;class;picture;via\n')
                for c, cls, pic, word in place_rows:
                    f.write('%s;%s;%s;derived %s\n' % (c, cls, pic, word))
            report.append('%s: %d adjectives of places show their flags' % (lang, by_place))
            print(report[-1], file=sys.stderr)
            if by_derivation:
                report.append('%s: %d words show the picture of a word of another class' % (lang, by_derivation))
                print(report[-1], file=sys.stderr)
        with open(os.path.join(out_dir, lang + '.csv'), 'w', encoding='utf-8') as f:
            f.write('symbol-id;symbol-en;name;status;role;source\n')
            for pid, w, c, status, role, src in rows:
                f.write('%d;%s;%s;%s;%s;%s\n' % (pid, w.replace(';', ','), c.replace(';', ','), status, role, src))
        report.append('%s: %d of %d pictures named (%d only as alternatives), %d candidates dropped'
                      % (lang, named, len(todo), by_head, dropped))
        print(report[-1], file=sys.stderr)
    return report
