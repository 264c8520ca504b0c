#!/usr/bin/env python3
"""The easy lists F5..F9: the words of the expert lists that a casual player knows, chosen by
how often they are used (film subtitles, Wikipedia, a large text corpus), helped for rare words
by how many dictionaries list them, then filtered, cut to a size per length and read twice:
what remains are the common words, known to nearly every adult."""
import collections
import math
import os
import re
import statistics

import expert
import sources

LENGTHS = range(5, 10)
SIZES = {5: 1524, 6: 2890, 7: 3850, 8: 4050, 9: 3650}
# Weights of the three corpora when their frequencies are averaged in log space.
WEIGHTS = {"subtitles": 0.5, "wikipedia": 0.2, "onboard": 0.3}
CLASSIC = {"*", "M", "C"}               # lexicon variants of the classic spelling
PLURAL_MINIMUM = 1.0                    # plurals below this frequency (per million) are not offered
PLURAL_WEIGHT = 0.15                    # plurals rank below their singular
OBSERVED_WEIGHT = 0.75                  # share of the corpus frequency in the score
MOST_LIFT = 1.0                         # the prediction lifts a word at most tenfold (log10)
HERE = os.path.dirname(os.path.abspath(__file__))


def read_filter(name):
    path = os.path.join(HERE, "filters", name)
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


# ------------------------------------------------------------------ corpus frequency

def zipf_constant(ranks, reference):
    """C of f = C / rank, fitted in log space on the words both sources have: the median of
    log(f × rank), which the few words a corpus over-represents do not pull."""
    logs = [math.log(reference[w]) + math.log(r) for w, r in ranks.items() if reference.get(w)]
    return math.exp(statistics.median(logs))


def form_frequencies(subtitles, wikipedia, onboard, onboard_total):
    """Per-million frequency of every lower-case form found in any corpus. A corpus that does
    not list a form counts it at the least it could have measured: the frequency just past
    the end of a ranked list, half the smallest count of the counted corpus."""
    per_million = {w: c * 1e6 / onboard_total for w, c in onboard.items()}
    lower_onboard = {w: f for w, f in per_million.items() if w == w.lower()}
    ranked, floor = {}, {}
    for name, words in (("subtitles", subtitles), ("wikipedia", wikipedia)):
        ranks = {}
        for rank, word in enumerate(words, 1):
            ranks.setdefault(word, rank)
        constant = zipf_constant(ranks, lower_onboard)
        ranked[name] = {w: constant / r for w, r in ranks.items()}
        floor[name] = constant / (len(words) + 1)
    ranked["onboard"] = lower_onboard
    floor["onboard"] = min(per_million.values()) / 2
    frequencies = {}
    for word in set(ranked["subtitles"]) | set(ranked["wikipedia"]) | set(lower_onboard):
        if word != word.lower():
            continue
        share = lower_case_share(word, onboard)
        if share == 0:
            # Never written in lower case: a name (JAPON) when its capitalised use is at
            # least what the spoken or encyclopaedic corpus measures, else a word that opens
            # lines of dialogue (BONJOUR).
            capital = per_million[word[:1].upper() + word[1:]]
            elsewhere = max(ranked["subtitles"].get(word, 0), ranked["wikipedia"].get(word, 0))
            share = 0.0 if capital >= elsewhere else 1.0
        scale = share if share is not None and share < 0.5 else 1.0   # mostly a name (Louis)
        total = 0.0
        for name, weight in WEIGHTS.items():
            f = ranked[name].get(word)
            if f is None:
                f = floor[name]
            elif name != "onboard":
                f = max(f * scale, floor[name])
            total += weight * math.log(f)
        frequencies[word] = math.exp(total / sum(WEIGHTS.values()))
    return frequencies


def lower_case_share(word, onboard):
    lower = onboard.get(word, 0)
    capital = onboard.get(word[:1].upper() + word[1:], 0)
    return lower / (lower + capital) if lower + capital else None


# ------------------------------------------------------------------ lexicon

class Reading:
    __slots__ = ("form", "lemma", "morph", "variant")

    def __init__(self, form, lemma, tags):
        self.form, self.lemma = form, lemma
        self.morph, _, self.variant = tags.partition("/")

    def has(self, code):
        return (":" + code) in self.morph

    @property
    def verb(self):
        return self.morph.startswith(":V")

    @property
    def category(self):
        return re.match(r":([A-ZÉ@][a-z0-9]?)", self.morph + ":").group(1) if self.morph else ""


def read_lexicon():
    from grammalecte.graphspell.ibdawg import IBDAWG
    readings = []
    for form, lemma, tags in IBDAWG("fr-allvars.json").select():
        reading = Reading(form, lemma, tags)
        if reading.variant != "X" and form == form.lower():
            readings.append(reading)
    return readings


def lemma_masses(readings, frequency):
    """Shares every form's frequency among its lemmas. A verb takes at most an equal share of
    a form it has in common with other words, at most half when one of them is not a verb,
    and never more than what its own forms weigh, so that a rare verb inherits neither a
    noun's counts (MONDER from monde) nor a common verb's (FAILLIR from faut). What the verbs
    leave goes to the other words, or to the verbs in proportion to their own forms."""
    by_form = collections.defaultdict(set)
    for r in readings:
        by_form[r.form].add((r.lemma, r.verb))
    own = collections.Counter()
    for form, lemmas in by_form.items():
        if len(lemmas) == 1:
            (lemma, verb), = lemmas
            own[lemma, verb] += frequency.get(form, 0.0)
    share = {}
    for form, lemmas in by_form.items():
        f = frequency.get(form, 0.0)
        if len(lemmas) == 1:
            share[(form, *next(iter(lemmas)))] = f
            continue
        verbs = sorted(l for l, verb in lemmas if verb)
        others = sorted(l for l, verb in lemmas if not verb)
        most = f / len(lemmas)
        if others:
            most = min(most, f / 2 / len(verbs)) if verbs else most
        given = 0.0
        for lemma in verbs:
            share[form, lemma, True] = min(most, own[lemma, True]) if others or len(verbs) > 1 \
                else f
            given += share[form, lemma, True]
        rest = f - given
        if others:
            for lemma in others:
                share[form, lemma, False] = rest / len(others)
        elif rest > 0:
            weights = [own[lemma, True] for lemma in verbs]
            total = sum(weights)
            for lemma, weight in zip(verbs, weights):
                share[form, lemma, True] += rest * (weight / total if total else 1 / len(verbs))
    mass = collections.Counter()
    for (form, lemma, verb), part in share.items():
        mass[lemma, verb] += part
    return mass, share


def group_masses(readings, share):
    """What the feminine forms of each noun or adjective weigh (CHANTEUSE with CHANTEUSES),
    and what the past participles of each verb weigh (all four agreements)."""
    feminine, participle = collections.Counter(), collections.Counter()
    counted = set()
    for r in readings:
        key = (r.form, r.lemma, r.verb)
        if key in counted:
            continue
        if r.verb and r.has("Q"):
            # A participle in adjectival use (Q:A) is also an adjective: the verb keeps half
            # of it, as of any form it shares with another kind of word.
            participle[r.lemma] += share.get(key, 0.0) * (0.5 if r.has("A") else 1.0)
            counted.add(key)
        elif not r.verb and (r.has("f:s") or r.has("f:p")) and r.form != r.lemma:
            feminine[r.lemma] += share.get(key, 0.0)
            counted.add(key)
    return feminine, participle


# ------------------------------------------------------------------ candidates

# Adverbs, grammatical words (prepositions, pronouns, conjunctions), numbers, interjections,
# titles and the few words the lexicon leaves unclassed.
OTHER_CATEGORIES = {"W", "G", "B", "J", "T", "X"}


def offers(readings, mass, share, groups, headword_votes, expert_words):
    """Every (word, mass, spelling, lemma, kind) the easy lists may take, classic spellings."""
    for r in readings:
        if r.variant not in CLASSIC:
            continue
        word = expert.normalise(r.form)
        if not word or len(word) not in expert_words or word not in expert_words[len(word)]:
            continue
        part = share.get((r.form, r.lemma, r.verb), 0.0)
        feminine, participle = groups
        if r.verb:
            if r.has("Y"):
                yield word, mass[r.lemma, True], r.form, r.lemma, "verb"
            elif (r.has("Q") and r.has("m:s") and r.form != r.lemma
                  and headword_votes.get(r.form, 0) >= 2):
                yield word, participle[r.lemma], r.form, r.lemma, "participle"
            continue
        category = r.category
        if category in ("N", "A"):
            singular = r.has("s") or r.has("i")
            if singular and r.form == r.lemma:
                yield word, mass[r.lemma, False], r.form, r.lemma, "base"
            elif (r.has("f:s") and r.form != r.lemma
                  and ((category == "N" and not r.has("A")) or headword_votes.get(r.form, 0) >= 2)):
                # feminine nouns; the feminine of a word that is also an adjective only when
                # dictionaries list it on its own (CHANTEUSE, not SEULE)
                yield word, feminine[r.lemma], r.form, r.lemma, "feminine"
            elif (category == "N" and r.has("p") and not (r.has("A") and r.has("f:p"))
                  and part >= PLURAL_MINIMUM):
                # plural nouns; the feminine plural of a noun that is also an adjective is
                # an agreement
                yield word, PLURAL_WEIGHT * part, r.form, r.lemma, "plural"
        elif category in OTHER_CATEGORIES:
            yield word, share.get((r.form, r.lemma, False), 0.0), r.form, r.lemma, "other"


# ------------------------------------------------------------------ long tail

def least_squares(rows, targets):
    """Ordinary least squares by the normal equations (a handful of columns)."""
    n = len(rows[0])
    a = [[sum(x[i] * x[j] for x in rows) for j in range(n)] for i in range(n)]
    b = [sum(x[i] * y for x, y in zip(rows, targets)) for i in range(n)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda k: abs(a[k][col]))
        a[col], a[pivot], b[col], b[pivot] = a[pivot], a[col], b[pivot], b[col]
        for k in range(n):
            if k != col and a[col][col]:
                factor = a[k][col] / a[col][col]
                a[k] = [u - factor * v for u, v in zip(a[k], a[col])]
                b[k] -= factor * b[col]
    return [b[i] / a[i][i] for i in range(n)]


def features(signals, spelling, lemma, kind):
    votes, thesaurus, ocr, littre = signals
    # Dictionaries and the thesaurus list lemmas: a plural, a feminine or a participle is known
    # as well as its lemma. The OCR word list holds forms as they are written.
    keys = [spelling, lemma]
    best = lambda table: max(table.get(k, 0) for k in keys)
    return [1.0, math.log1p(best(votes)), math.log1p(best(thesaurus)),
            1.0 if spelling in ocr else 0.0, math.log1p(best(littre))]


def observed(mass):
    """log10 of the corpus frequency, a word never seen counting as once per million."""
    return math.log10(max(mass, 1.0))


# ------------------------------------------------------------------ the lists

def easy_lists(cache, expert_words, sizes=SIZES, evidence=None):
    subtitles, wikipedia = sources.frequency_ranks(cache)
    onboard, onboard_total = sources.onboard_counts(cache)
    frequency = form_frequencies(subtitles, wikipedia, onboard, onboard_total)
    votes, headword_votes = sources.freedict_signals(cache)
    signals = (votes, sources.thesaurus_indegree(cache), sources.ocr_words(cache),
               sources.littre_counts(cache))
    readings = read_lexicon()
    mass, share = lemma_masses(readings, frequency)
    groups = group_masses(readings, share)

    best = {}
    for word, m, spelling, lemma, kind in offers(readings, mass, share, groups, headword_votes,
                                                  expert_words):
        if word not in best or m > best[word][0]:
            best[word] = (m, spelling, lemma, kind)

    table = {w: features(signals, s, l, k) for w, (m, s, l, k) in best.items()}
    # Fitted on the words the corpora measured above the floor of observed().
    seen = [w for w, (m, *_rest) in best.items() if m >= 1]
    model = least_squares([table[w] for w in seen], [observed(best[w][0]) for w in seen])
    scores = {}
    for word, (m, spelling, lemma, kind) in best.items():
        seen_score = observed(m)
        predicted = sum(c * x for c, x in zip(model, table[word]))
        predicted = min(predicted, seen_score + MOST_LIFT)
        scores[word] = OBSERVED_WEIGHT * seen_score + (1 - OBSERVED_WEIGHT) * predicted

    offensive = {expert.normalise(w.lower()) for w in sources.offensive_words(cache)}
    offensive -= {row[0] for row in read_filter("bad_keep.txt")}
    excluded = offensive | {row[0] for row in read_filter("f_exclude.txt")}

    def name_like(word):
        spelling = best[word][1]
        share_ = lower_case_share(spelling, onboard)
        n = votes.get(spelling, 0)
        return share_ is not None and ((share_ < 0.2 and n < 5) or (share_ < 0.05 and n < 10))

    # Two readings of the kept words: the first removed the unfair answers, the second every
    # word that is not common (known to nearly every adult), fair or not.
    reviewed = {row[0] for row in read_filter("f_review_exclude.tsv")}
    not_common = {row[0] for row in read_filter("f_common_exclude.tsv")}
    lists, ranked, chosen = {}, {}, {}
    for n in LENGTHS:
        ranked[n] = sorted((w for w in best if len(w) == n), key=lambda w: (-scores[w], w))
        # A word goes with its lemma: the plural or feminine of an excluded word is excluded.
        kept = [w for w in ranked[n] if w not in excluded and expert.normalise(best[w][2]) not in
                excluded and not name_like(w)][:sizes[n]]
        chosen[n] = kept
        lists[n] = sorted(w for w in kept if w not in reviewed and w not in not_common)
        if not set(lists[n]) <= set(expert_words[n]):
            raise SystemExit(f"F{n} has words outside E{n}")
    if evidence:
        with open(evidence, "w", encoding="utf-8") as f:
            f.write("len\trank\tword\tscore\tcorpus_pm\tspelling\tlemma\tkind\n")
            for n in LENGTHS:
                keep = set(chosen[n])
                for rank, w in enumerate(ranked[n], 1):
                    m, spelling, lemma, kind = best[w]
                    mark = "" if w in keep else "#"
                    f.write(f"{n}\t{mark}{rank}\t{w}\t{scores[w]:.3f}\t{m:.3f}\t{spelling}\t"
                            f"{lemma}\t{kind}\n")
    return lists, model
