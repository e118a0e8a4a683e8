"""The languages the name tables are made for, and which sources each one
takes its candidates from."""

# language: (FreeDict code or None, analyser or None, pivot)
# pivot: None, ('spa', bidix spa->X) or ('nob', bidix nob->X)
LANGUAGES = {
    'Spanish':    ('spa', 'apertium-eng-spa/spa-eng.automorf.bin', None),
    'French':     ('fra', 'apertium-fr-es/fr-es.automorf.bin', ('spa', 'apertium-fr-es/es-fr.autobil.bin')),
    'Italian':    ('ita', 'apertium-spa-ita/ita-spa.automorf.bin', ('spa', 'apertium-spa-ita/spa-ita.autobil.bin')),
    'Portuguese': ('por', 'apertium-es-pt/pt-es.automorf.bin', ('spa', 'apertium-es-pt/es-pt.autobil.bin')),
    'Romanian':   (None, 'apertium-es-ro/ro-es.automorf.bin', ('spa', 'apertium-es-ro/es-ro.autobil.bin')),
    'German':     ('deu', None, None),
    'Dutch':      ('nld', 'apertium-afr-nld/nld-afr.automorf.bin', None),
    'Swedish':    ('swe', 'apertium-swe-nor/swe-nob.automorf.bin', ('nob', 'apertium-swe-nor/nor-swe.autobil.bin')),
    'Danish':     ('dan', 'apertium-dan-nor/dan-nob.automorf.bin', ('nob', 'apertium-dan-nor/nor-dan.autobil.bin')),
    'Norwegian':  ('nor', 'apertium-nno-nob/nob-nno.automorf.bin', None),
    'Polish':     ('pol', 'apertium-pol-szl/pol-szl.automorf.bin', None),
    'Czech':      ('ces', None, None),
    'Greek':      ('ell', None, None),
    'Hungarian':  ('hun', 'hunspell:hu_HU', None),
}

# the languages whose X-to-English dictionary confirms candidates: one
# that translates back to the English word counts as a second source
REVERSE = {'German': 'deu', 'Czech': 'ces', 'Greek': 'ell', 'Hungarian': 'hun', 'Polish': 'pol', 'Dutch': 'nld'}

# the languages whose X-to-English dictionary, read the other way, also
# proposes candidates: only where an analyser checks them, since the
# reversed entries mark no word class
INVERTED = {'Dutch': 'nld', 'Polish': 'pol', 'Spanish': 'spa', 'French': 'fra', 'Italian': 'ita',
            'Portuguese': 'por', 'Swedish': 'swe', 'Danish': 'dan'}
# ... of which these only for the linked words: for the pictures' own names
# they would outvote the commoner word ("æde", to eat as an animal does,
# before "spise")
INVERTED_FOR_LINKS = {'Spanish', 'French', 'Italian', 'Portuguese', 'Swedish', 'Danish'}

# the languages without an analyser whose X-to-English dictionary confirms
# the translations of linked words well enough; Hungarian's confirms
# unrelated words ("forrás", a source, for mother), and read the other way
# it gives other senses ("hazugság", a lie told, for lying down)
LINKED_UNANALYSED = ('German', 'Greek', 'Czech')
# ... and the analysed languages whose English-to-X dictionary lists a
# word's senses in no order of use: a linked word's translation is taken
# only where the X-to-English dictionary gives it back too
LINKED_AGREED = ('Hungarian',)
# ... and those whose X-to-English dictionary is too small to confirm
# anything: the first candidate of the word's class
LINKED_FIRST = ('Czech',)

# the languages whose verbs come from verb_candidates
VERBS_FROM_NOUNS = ('Hungarian',)

# the languages whose dictionaries list a word's translations in no order of
# use, and the kit's tagger model (made from a treebank) whose counted forms
# tell which translations are in use
USAGE_MODELS = {'Czech': 'ces.model', 'German': 'deu.model', 'Greek': 'ell.model'}

# the languages whose English-to-X dictionaries give a word's translations
# in no order of use, and whose German-to-X dictionary tells the commonest:
# a candidate reached through German counts as a further source
# (Greek's German vote would outweigh the word its treebank uses:
# "φαγητό", food, lost its place beside the dictionaries' first)
THROUGH_GERMAN = {'Swedish': 'swe', 'Polish': 'pol'}
# ... and those reached from the Swedish words through Apertium's pairs:
# (analyser, bilingual dictionary) of each step
# (Dutch and Norwegian lost more names than they gained so: measured on
# their treebanks, they keep their own dictionaries' order)
ONWARDS_FROM_SWEDISH = {
    'Danish': [('apertium-swe-nor/swe-nob.automorf.bin', 'apertium-swe-nor/swe-nob.autobil.bin'),
               ('apertium-nno-nob/nob-nno.automorf.bin', 'apertium-dan-nor/nor-dan.autobil.bin')],
}

# the languages whose everyday words are mostly English's cognates: among
# equally backed translations, the one written like the English word leads
COGNATES_FIRST = ('Swedish', 'Danish')

# the languages whose own links show a word the picture of a word of
# another class it derives from or gives, as English's do ("answer" the
# verb, the answer); the Romance languages' tables stay as measured
OTHER_CLASS_LINKS = ('German', 'Dutch', 'Swedish', 'Danish', 'Norwegian', 'Polish', 'Czech', 'Greek', 'Hungarian')

# the ending of a verb's dictionary form, in languages without an analyser
# whose verbs have one no other word has: a Greek verb ends in -ω or -μαι
LEMMA_SHAPES = {'Greek': r'(?:ω|ώ|μαι)$'}

# verbs written two ways, (the other spelling's ending, the usual one's):
# Greek "απαντάω" and "απαντώ" are one verb, which the kit's tagger and its
# treebank write "απαντώ" and the dictionaries either way
VERB_SPELLINGS = {'Greek': [('άω', 'ώ')]}
