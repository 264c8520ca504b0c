#!/usr/bin/env python3
"""The expert lists E5..E9: every form of the Grammalecte lexicon "fr-allvars" (Debian
python3-grammalecte), normalised to capitals A-Z, lengths 5 to 9."""
import re
import unicodedata

# Words that live only inside fixed phrases are left out, except these French ones.
FRENCH_PHRASE_WORDS = {"emblée", "catimini", "tapinois", "traviole", "perpète", "perpette", "antan",
                       "daredare", "berzingue", "patati", "patata", "florès"}


def normalise(form):
    """The form as a player types it, or None when it is no plain word."""
    if any(c.isupper() or c.isdigit() or c in "-' ." for c in form):
        return None
    form = form.replace("œ", "OE").replace("æ", "AE")
    form = "".join(c for c in unicodedata.normalize("NFD", form) if not unicodedata.combining(c))
    form = form.upper()
    return form if re.fullmatch("[A-Z]+", form) else None


def kept(form, tags):
    morph, _, variant = tags.partition("/")
    if variant == "X":                      # Grammalecte's own extension
        return False
    if ";S" in morph:                       # unit symbols
        return False
    if morph.startswith(":Zp"):             # bound prefixes: ANGLO, AUSTRO
        return False
    if morph.startswith(":É") and form not in FRENCH_PHRASE_WORDS:
        return False                        # words of foreign fixed phrases: FACTO, VITRO
    if form.endswith("qu"):                 # elided forms stored without apostrophe: JUSQU
        return False
    return True


def expert_lists():
    from grammalecte.graphspell.ibdawg import IBDAWG
    lists = {n: set() for n in range(5, 10)}
    for form, _lemma, tags in IBDAWG("fr-allvars.json").select():
        if not kept(form, tags):
            continue
        word = normalise(form)
        if word and 5 <= len(word) <= 9:
            lists[len(word)].add(word)
    return {n: sorted(words) for n, words in lists.items()}
