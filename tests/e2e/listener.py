#!/usr/bin/env python3
"""A player who knows the board only from what the screen reader said.

  listener.py WORDS SPOKEN   prints the next word to propose, in lower case

WORDS: the expert list of the word length (one capital word a line). SPOKEN: what was spoken
since the question started (the speech log from the line that said "Question n°"). Every row
heard ("Ligne 3 : T bien placée, A mal placée, B absente, ...") narrows the words still
possible: a letter well placed stands there, one badly placed is in the word but elsewhere,
one absent is not in the word; "vide" says nothing. Of the words left it proposes the one
that splits them best (the fewest words left at worst), so that a question of nine rows is
found well within them.
"""
import re
import sys

ROW = re.compile(r"Ligne (\d+) : ([^.\n]*)")


def heard_rows(spoken):
    rows = {}
    for number, marks in ROW.findall(spoken):
        cells = []
        for part in marks.split(", "):
            m = re.fullmatch(r"([A-Z]) (bien placée|mal placée|absente)", part)
            if m:
                cells.append((m.group(1), m.group(2)))
            elif part == "vide":
                cells.append(None)
            elif part == "bien placée" and cells and cells[-1] is None:
                pass  # "vide, bien placée": a red square without its letter
            else:
                raise SystemExit("not understood: %r in %r" % (part, marks))
        rows[int(number)] = cells
    return rows


def fits(word, rows):
    for cells in rows.values():
        for i, cell in enumerate(cells):
            if cell is None:
                continue
            letter, mark = cell
            if mark == "bien placée" and word[i] != letter:
                return False
            if mark == "mal placée" and (word[i] == letter or letter not in word):
                return False
            if mark == "absente" and letter in word:
                return False
    return True


def pattern(guess, answer):
    return tuple(2 if g == a else 1 if g in answer else 0 for g, a in zip(guess, answer))


def main():
    words = [w.strip() for w in open(sys.argv[1], encoding="latin-1") if w.strip()]
    spoken = open(sys.argv[2], encoding="utf-8").read()
    rows = heard_rows(spoken)
    left = [w for w in words if fits(w, rows)]
    if not left:
        raise SystemExit("no word fits what was heard: %r" % rows)
    # Guesses tried: the words left and, once few are left, every word of the list, since a
    # word that cannot be the answer often splits the last few best.
    pool = left if len(left) <= 300 else left[:: len(left) // 300 + 1]
    if len(left) <= 60:
        pool = pool + words
    possible = set(left)
    best, best_score = left[0], None
    for guess in pool:
        counts = {}
        for answer in left:
            key = pattern(guess, answer)
            counts[key] = counts.get(key, 0) + 1
        score = (max(counts.values()), guess not in possible)
        if best_score is None or score < best_score:
            best, best_score = guess, score
    print(best.lower())


if __name__ == "__main__":
    main()
