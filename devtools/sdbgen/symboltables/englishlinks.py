"""links/English.csv: English words the database lacks, linked to the
pictures through WordNet (synonyms, broader concepts, derivations, the
flags of places' adjectives)."""
import os, re

from wordnet import CLASS_OF_POS, GLOSS_STOP, POS_OF_CLASS

# the fewest tagged uses of its commonest sense a word needs before a looser
# link is made for it: a rarer word is better without a picture than with
# a loose one
LOOSE_USES = 3

# the most kinds a broader concept may have for a looser link to show it
LOOSE_KINDS = 25

# pictures of abstract concepts so broad that a word only shows them when
# it is one of their names or synonyms, never as one of their kinds: a
# wealth is a condition and a production an event, a word or an item a
# part and a rule or a programme an idea, but a reader of those pictures
# learns nothing or the wrong thing of the word
BROAD_PICTURES = {'evidence', 'quality', 'condition', 'event', 'emotion', 'knowledge', 'situation',
                  'material', 'object', 'thing', 'unit', 'process', 'act_,_to', 'cause_,_to', 'part', 'idea'}

# the least share of a verb's tagged uses its first sense must have for the
# verb to show a broader verb's picture, which shows that sense alone:
# "follow" is travelling behind in not three uses of ten (following the
# news, a rule, a link), "pass" in two
VERB_FIRST_SHARE = 0.3

# the kinds of noun meaning (WordNet's lexicographer files) that a verb's
# picture shows: an act, an event, a process, a feeling, a thought, a
# message or a state ("the attack": to attack; "a wish": to want). A thing,
# a place, a person, a substance or a possession is no action: a place is no
# putting, an author no writing, a box no boxing, a company's shares no
# sharing
ACTION_NOUNS = {3, 4, 9, 10, 11, 12, 16, 19, 22, 26}
GROUP_NOUNS = 14

# an adverb of degree ("highly": to a high degree) says how much, and the
# picture of the adjective it comes from shows height or size, not that
DEGREE = re.compile(r'\b(to|in) (a|an|the) (\w+ )?(high|great|extreme|large|considerable|very|'
                    r'marked|notable|remarkable|exceptional|excessive|intense|extraordinary|'
                    r'unusual|surprising)\b[^;]*\b(degree|extent)')

def verb_pictures_this_noun(wn, synset):
    """Whether a noun sense may show a verb's picture: it is an action
    or what one makes, not a thing, place or person."""
    return synset[0] != 'n' or wn.lexfile.get(synset) in ACTION_NOUNS

def says_degree(wn, synset):
    """Whether an adverb's sense is one of degree (to a high degree)."""
    return synset[0] == 'r' and bool(DEGREE.search(wn.glosses.get(synset, '').split('"')[0]))

# how much more often a word must be used in another class before this class
# gets no link of its own: the symboliser would offer the rare reading as
# often as the common one
RARER = 4

def place_links(wn, places, held):
    """[(word, class, picture, via)] for adjectives of a place ("Israeli",
    "Swedish"): the commonest sense pertains to a country or region with a
    picture, and the adjective shows that place's flag rather than what
    the place is a kind of."""
    links = []
    for (lemma, pos), offsets in sorted(wn.index.items()):
        if pos != 'a' or not re.fullmatch(r"[a-z][a-z'-]*", lemma) or (lemma, '40') in held:
            continue
        frequent = wn.frequent_senses(lemma, pos, 0.25)
        if not frequent:
            continue
        for sym, p, o in wn.synsets[('a', frequent[0])][1]:
            if sym != '\\' or p != 'n':
                continue
            # the place's flag first, then the name the adjective is made
            # from ("Chinese": China, not Taiwan of the same synset)
            names = [w for w in wn.synsets[(p, o)][0] if w in places]
            names.sort(key=lambda w: (not places[w].startswith('flag_'), -len(os.path.commonprefix([w, lemma]))))
            name = names[0] if names else None
            if name:
                links.append((lemma, 'adjective', places[name], 'derived %s' % name))
                break
    return links

def make_links(wn, concepts, held, depth, verbs_near=True):
    """[(word, class, picture, via)] for words the database lacks.
    verbs_near keeps a verb to the broader verbs near its commonest use
    (one step up, a first sense that is a fair share of its uses)."""
    picture_of = {}   # (pos, offset) -> picture
    for word, cls, pic, _ in concepts:
        pos = POS_OF_CLASS.get(cls)
        if not pos:
            continue
        # a picture shows the word's first sense (and, for an adjective, the
        # satellites WordNet files under it are reached through "&")
        for off in wn.frequent_senses(word, pos, 0.5)[:1]:
            picture_of.setdefault((pos, off), pic)

    def kinds(synset):
        return sum(1 for sym, _, _ in wn.synsets[synset][1] if sym == '~')

    def kinds_of_head(synset):
        return sum(1 for sym, _, _ in wn.synsets[synset][1] if sym == '&')

    def picture_for(lemma, pos, offset):
        if (pos, offset) in picture_of:
            return picture_of[(pos, offset)], 'synonym'
        if says_degree(wn, (pos, offset)):
            return None, None
        frontier, seen = [(pos, offset)], {(pos, offset)}
        for level in range(depth):
            nxt = []
            for p, o in frontier:
                for b in wn.broader(p, o):
                    if b in seen:
                        continue
                    seen.add(b)
                    # a verb's broader verb two steps up says too little
                    # or the wrong thing: to forgive is no agreeing, to
                    # exclude no destroying
                    if verbs_near and pos == 'v' and level > 0:
                        continue
                    # a head adjective's "&" leads down to its satellites,
                    # near synonyms of each other ("super", "excellent"
                    # under good) unless the head gathers a great many
                    # kinds: "amber" is no blue though both are chromatic
                    if p == 'a' and (p, o) not in wn.satellites and b in wn.satellites \
                            and kinds_of_head((p, o)) > LOOSE_KINDS:
                        continue
                    # a concept of a great many kinds shows only its own
                    # kinds, not theirs: a leader is a person, but a jurist
                    # shown as a person, a wealth as a health condition or
                    # cooling as a change says too little or the wrong thing
                    if b in picture_of and (level == 0 or kinds(b) <= LOOSE_KINDS) \
                            and picture_of[b] not in BROAD_PICTURES:
                        return picture_of[b], 'broader %s' % wn.synsets[b][0][0]
                    # an adjective's noun ("British": Britain) shows it,
                    # not what that noun is a kind of (an island)
                    if not (p == 'a' and b[0] == 'n'):
                        nxt.append(b)
            frontier = nxt
        # a noun of an action shows the action's picture and a verb of a
        # thing's use the thing's ("the attack": to attack; "to brush": a
        # brush), through WordNet's derivational links between a noun and a
        # verb of the same spelling
        same = [d for d in wn.derived(pos, offset) if lemma in wn.synsets[d][0]]
        if not verb_pictures_this_noun(wn, (pos, offset)):
            same = []
        for d in same:
            if d in picture_of:
                return picture_of[d], 'derived %s' % wn.synsets[d][0][0]
        # and a noun only through its derivation's broader concept ("a
        # battle": to fight): an adjective or verb taken on so far lands on
        # another word ("best" on effort through one's best, "release" on
        # a product, "automatic" on a pistol)
        for d in (same if pos == 'n' else []):
            for b in wn.broader(*d):
                if b in picture_of and kinds(b) <= LOOSE_KINDS and picture_of[b] not in BROAD_PICTURES:
                    return picture_of[b], 'derived %s, broader %s' % (wn.synsets[d][0][0], wn.synsets[b][0][0])
        return None, None

    # the pictures of the pictured words themselves, by word and class: a
    # synset near a sense names the word, whichever of its senses it is
    picture_of_word = {}
    for word, cls, pic, _ in concepts:
        pos = POS_OF_CLASS.get(cls)
        if pos and cls != 'plural':
            picture_of_word.setdefault((word.replace(' ', '_'), pos), pic)

    def word_picture(synset, any_sense=False):
        # only the synset's first words (the later ones are its rarer
        # names), and only where the synset is a common sense of the word,
        # which its picture shows: "ground" as a reason is no soil
        for w in wn.synsets[synset][0][:2]:
            pic = picture_of_word.get((w, synset[0]))
            if pic and (any_sense or synset[1] in wn.frequent_senses(w, synset[0], 0.25)):
                return pic, w
        return None, None

    def near_picture(lemma, pos, offset):
        """(picture, via) for the sense through the words of the synsets
        near it: itself, its derivations (any spelling), what it is filed
        under (a satellite's head) and, for a thing, the synsets one step
        broader."""
        start = (pos, offset)
        words, ptrs = wn.synsets[start]
        if says_degree(wn, start):
            return None
        pic, w = word_picture(start)
        if pic and w != lemma and pic not in BROAD_PICTURES:
            return pic, 'broader %s' % w
        steps = [(start, 0)]
        seen = {start}
        # the words this word itself derives from or gives, in the senses
        # WordNet relates
        own = words.index(lemma) + 1 if lemma in words else 0
        for sym, p, o, source, target in wn.lexical.get(start, []):
            if sym != '+' or source != own or p not in 'nva':
                continue
            if p == 'v' and not verb_pictures_this_noun(wn, start):
                continue
            w = wn.synsets[(p, o)][0][target - 1]
            pic = picture_of_word.get((w, p))
            if pic and o in wn.frequent_senses(w, p, 0.25):
                return pic, 'derived %s' % w
        # the head a satellite adjective is filed under names it, in
        # whichever of the head word's senses ("nice": good)
        if start in wn.satellites:
            for sym, p, o in ptrs:
                if sym == '&':
                    pic, w = word_picture((p, o), any_sense=True)
                    if pic:
                        return pic, 'broader %s' % w
        # a broader thing for a thing only: a verb's or quality's broader
        # meaning ("to light": to change) says too little
        while steps and pos == 'n':
            node, level = steps.pop(0)
            if level >= 1:
                continue
            for b in wn.broader(*node):
                if b in seen:
                    continue
                seen.add(b)
                # nor a class of a great many kinds ("information" for a
                # fact, an example and a sample)
                if sum(1 for sym, _, _ in wn.synsets[b][1] if sym == '~') > LOOSE_KINDS:
                    continue
                pic, w = (picture_of[b], wn.synsets[b][0][0]) if b in picture_of else word_picture(b)
                if pic and pic not in BROAD_PICTURES:
                    return pic, 'broader %s' % w
                steps.append((b, level + 1))
        return None

    links = []
    prefix = {'noun': '30', 'verb': '20', 'adjective': '40', 'adverb': '40'}
    for (lemma, pos), offsets in sorted(wn.index.items()):
        if not re.fullmatch(r"[a-z][a-z'-]*", lemma):
            continue   # multiword, capitalised or numeric entries
        cls = CLASS_OF_POS[pos]
        if (lemma, prefix[cls]) in held:
            continue
        # a word class the word is hardly ever used in ("see" the noun,
        # "people" the verb) gets no link
        here = sum(wn.counts.get((lemma, pos), {}).values())
        elsewhere = max((sum(wn.counts.get((lemma, p), {}).values()) for p in 'nvar' if p != pos), default=0)
        if elsewhere > 0 and here * 10 < elsewhere:
            continue
        # nor one much rarer than a class the word already has a picture in
        # ("milk" the verb beside the picture of milk): the symboliser would
        # offer the rare one as often as the common one
        pictured = 0
        for other_prefix, poses in (('30', 'n'), ('20', 'v'), ('40', 'ar')):
            if other_prefix != prefix[cls] and (lemma, other_prefix) in held:
                pictured = max(pictured, sum(sum(wn.counts.get((lemma, p), {}).values()) for p in poses))
        if here * RARER < pictured:
            continue
        found = []
        frequent = wn.frequent_senses(lemma, pos, 0.25)
        for off in frequent:
            pic, via = picture_for(lemma, pos, off)
            found.append((pic, via))
        pics = {p for p, _ in found if p}
        # a verb whose first sense is a small share of its uses shows no
        # picture of that sense but its own synset's
        counts = wn.counts.get((lemma, pos), {})
        if verbs_near and pos == 'v' and found and found[0][1] != 'synonym' \
                and counts.get(1, 0) < VERB_FIRST_SHARE * sum(counts.values()):
            continue
        # the first sense must reach a picture, and no frequent sense another
        if found and found[0][0] and len(pics) == 1:
            links.append((lemma, cls, found[0][0], found[0][1]))
            continue
        # else a looser look at the commonest sense alone, when it is the
        # word's main use: a picture of a word of a synset near it ("nice"
        # and the "good" it is filed under), of a word it derives from or
        # gives ("agreement" shows agreeing), or of a broader synset's word
        near = near_picture(lemma, pos, frequent[0]) if frequent else None
        if not near:
            continue
        counts = wn.counts.get((lemma, pos), {})
        first = counts.get(1, 0)
        # a sense that pictures something else must be much rarer
        number = {off: i for i, off in enumerate(offsets, start=1)}
        rivals = sum(counts.get(number[off], 0) for off, (pic, _) in zip(frequent, found) if pic and pic != near[0])
        if first < LOOSE_USES or rivals * 2 > first:
            continue
        links.append((lemma, cls, near[0], near[1]))
    return links

PREFIX_OF_CLASS = {'noun': '30', 'plural': '31', 'verb': '20', 'adjective': '40', 'adverb': '40'}

def definition_words(gloss):
    """The content words of a WordNet definition (without its examples),
    cut to five letters so that "direction" meets "directed"."""
    text = re.split(r'[;"]', gloss)[0].lower()
    return {w[:5] for w in re.findall(r'[a-z]+', text) if w not in GLOSS_STOP and len(w) > 2}

def verb_forms(verb):
    """The regular -ing and -ed spellings of a verb (make: making, maked;
    stop: stopping, stopped; cry: crying, cried)."""
    stems = {verb, verb[:-1] if verb.endswith('e') else verb}
    if re.search(r'[^aeiou][aeiou][bdgklmnprt]$', verb):
        stems.add(verb + verb[-1])
    forms = {s + 'ing' for s in stems} | {s + 'ed' for s in stems}
    if re.search(r'[^aeiou]y$', verb):
        forms.add(verb[:-1] + 'ied')
    return forms

def first_senses_derived(wn, lemma, pos, other):
    """Whether WordNet derives the word's first sense in one class from its
    first sense in the other (noun and verb): the noun "walk", the act of
    traveling by foot, and the verb "walk"."""
    mine, theirs = wn.senses(lemma, pos), wn.senses(lemma, other)
    if not mine or not theirs:
        return False
    return any(sym == '+' and p == other and o == theirs[0]
               for sym, p, o in wn.synsets.get((pos, mine[0]), ([], []))[1])

def other_class_links(wn, concepts, held, links, core):
    """[(word, class, picture, via)] giving a word the class it lacks from
    the picture it has in another class, where WordNet relates the two
    meanings: the noun "need" takes the picture the verb "need" has, the
    adjective "muslim" the noun's, when a frequent sense of the one is
    derived from (or pertains to) a sense of the same word in the other.
    An adjective without such a link takes the word's own noun or verb
    picture when their definitions share a word. Nouns and adjectives in
    -ing and -ed derived from a verb ("meeting", "wedding") take the verb's
    picture. Each link keeps its word's class: a
    word tagged as a noun finds a noun concept and so no longer falls through
    to a verb concept of its other reading. Adverbs are left out: they share
    the adjectives' class in the database. The first core entries of links
    are the hand-checked ones."""
    # pictures that show the word: its own, a hand-checked link's, a
    # synonym's, a noun's broader one (the noun "muslim" shows a person) and
    # a verb's one step broader ("request" shows asking); a verb's picture
    # from further up ("spice" the verb shows a change) is too loose to lend
    # to yet another class
    def close_enough(word, cls, via):
        if cls != 'verb' or not via.startswith('broader '):
            return True
        wider = via[len('broader '):]
        return any(wider in wn.synsets[b][0] for off in wn.senses(word, 'v')[:1] for b in wn.broader('v', off))
    shown, have = {}, set(held)
    for word, cls, pic, _ in concepts:
        if cls in PREFIX_OF_CLASS:
            shown.setdefault((word, PREFIX_OF_CLASS[cls]), pic)
    own = dict(shown)
    # a broader concept's picture that a word's noun shows is lent to its
    # adjective ("muslim": a person) but to no verb: to control is no power,
    # to master no artist, to mention no comment
    broader_nouns = set()
    for i, (word, cls, pic, via) in enumerate(links):
        key = (word, PREFIX_OF_CLASS[cls])
        if i < core or close_enough(word, cls, via):
            if key not in shown and i >= core and cls == 'noun' and 'broader ' in via:
                broader_nouns.add(key)
            shown.setdefault(key, pic)
        have.add(key)

    def uses(lemma, pos):
        return sum(wn.counts.get((lemma, pos), {}).values())

    out = []
    for (lemma, pos), offsets in sorted(wn.index.items()):
        if pos == 'r' or not re.fullmatch(r"[a-z][a-z'-]*", lemma):
            continue
        cls = CLASS_OF_POS[pos]
        if (lemma, PREFIX_OF_CLASS[cls]) in have:
            continue
        frequent = wn.frequent_senses(lemma, pos, 0.25)
        found = None
        # the same word in another class, through derivation or pertainym
        for off in frequent:
            for sym, p, o in wn.synsets[(pos, off)][1]:
                # the sense pointed at must be one the picture shows (a
                # picture shows its word's commonest senses): the adjective
                # "present" (now) is no gift
                if sym in ('+', '\\') and p not in (pos, 'r') and o in wn.frequent_senses(lemma, p, 0.25) \
                        and (p != 'v' or verb_pictures_this_noun(wn, (pos, off))):
                    source = (lemma, PREFIX_OF_CLASS[CLASS_OF_POS[p]])
                    pic = shown.get(source)
                    if pic and not (pos == 'v' and source in broader_nouns):
                        found = (pic, p, lemma)
                        break
            if found:
                break
        # an adjective beside the word's own noun or verb picture, when their
        # definitions share a word other than the word itself ("top":
        # situated at the top or highest position; the upper part of
        # anything); "close" (near) shares nothing with closing a door
        if not found and pos == 'a':
            for p in 'nv':
                pic = own.get((lemma, PREFIX_OF_CLASS[CLASS_OF_POS[p]]))
                if not pic:
                    continue
                theirs = set()
                for o in wn.frequent_senses(lemma, p, 0.25):
                    theirs |= definition_words(wn.glosses[(p, o)])
                theirs.discard(lemma[:5])
                if any(definition_words(wn.glosses[(pos, off)]) & theirs for off in frequent):
                    found = (pic, p, lemma)
                    break
        # a hardly used class beside a common one ("make" the noun) stays
        # without a link, as in make_links; unless the noun's first sense is
        # the act of the verb's first: the noun "help" is the verb's own act,
        # however seldom WordNet's texts use it ("search", "use", "walk",
        # "stop"), while "make" the noun is a brand
        if found and uses(lemma, pos) * RARER < uses(lemma, found[1]) \
                and not (pos == 'n' and found[1] == 'v' and first_senses_derived(wn, lemma, pos, found[1])):
            continue
        # an -ing or -ed noun or adjective made from a verb
        if not found and pos in 'na' and re.search(r'(ing|ed)$', lemma):
            for off in frequent:
                # an -ing noun of a group is the gathering its act makes
                # (a meeting)
                if not verb_pictures_this_noun(wn, (pos, off)) and wn.lexfile.get((pos, off)) != GROUP_NOUNS:
                    continue
                for sym, p, o in wn.synsets[(pos, off)][1]:
                    if sym not in ('+', '<') or p != 'v':
                        continue
                    for verb in wn.synsets[(p, o)][0]:
                        if lemma in verb_forms(verb) and (verb, '20') in shown:
                            found = (shown[(verb, '20')], p, verb)
                            break
                    if found:
                        break
                if found:
                    break
        if found:
            out.append((lemma, cls, found[0], 'derived %s' % found[2]))
            have.add((lemma, PREFIX_OF_CLASS[cls]))
    return out
