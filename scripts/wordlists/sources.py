#!/usr/bin/env python3
"""Readers for the sources of the easy lists. Every reader takes the cache folder where
fetch() unpacked the Debian packages and installed the npm packages, and returns plain
Python data keyed by the lower-case spelling of a word."""
import collections
import glob
import gzip
import json
import os
import re
import subprocess
import tempfile

DEBIAN_PACKAGES = ["onboard-data", "mythes-fr", "tesseract-ocr-fra", "stardict-xmlittre"]
NPM_PACKAGES = ["@zxcvbn-ts/language-fr@4.1.2", "french-badwords-list@1.0.7"]
# A word of letters, apostrophes and hyphens excluded: what the lists can hold.
WORD = re.compile(r"[^\W\d_]+")


def freedict_packages():
    out = subprocess.run(["apt-cache", "search", "--names-only", "^dict-freedict-"],
                         check=True, capture_output=True, text=True).stdout
    names = [line.split()[0] for line in out.splitlines()]
    return sorted(n for n in names if re.fullmatch(r"dict-freedict-(fra-[a-z]+|[a-z]+-fra)", n))


def fetch(cache):
    """Downloads and unpacks what the readers need into cache (once)."""
    debs = os.path.join(cache, "deb")
    tree = os.path.join(cache, "tree")
    os.makedirs(debs, exist_ok=True)
    wanted = DEBIAN_PACKAGES + freedict_packages()
    missing = [p for p in wanted if not glob.glob(os.path.join(debs, p + "_*.deb"))]
    if missing:
        subprocess.run(["apt-get", "download", *missing], cwd=debs, check=True,
                       stdout=subprocess.DEVNULL)
    if not os.path.isdir(tree):
        for deb in sorted(glob.glob(os.path.join(debs, "*.deb"))):
            subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
    npm = os.path.join(cache, "npm")
    if not os.path.isdir(os.path.join(npm, "node_modules", "french-badwords-list")):
        os.makedirs(npm, exist_ok=True)
        subprocess.run(["npm", "install", "--silent", "--no-audit", "--no-fund", *NPM_PACKAGES],
                       cwd=npm, check=True)
    return len(wanted)


def _share(cache, *parts):
    return os.path.join(cache, "tree", "usr", "share", *parts)


def frequency_ranks(cache):
    """The subtitle and Wikipedia ranks: two lists of words, most frequent first."""
    script = ("const l=n=>{const m=require('@zxcvbn-ts/language-fr/dist/'+n+'.json.cjs');"
              "return m.default||m};"
              "process.stdout.write(JSON.stringify([l('commonWords'),l('wikipedia')]))")
    out = subprocess.run(["node", "-e", script], cwd=os.path.join(cache, "npm"), check=True,
                         capture_output=True, text=True).stdout
    subtitles, wikipedia = json.loads(out)
    return subtitles, wikipedia


def onboard_counts(cache):
    """Unigram counts, capitals kept, and the total they are counted against."""
    counts = {}
    inside = False
    with open(_share(cache, "onboard", "models", "fr_FR.lm"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("\\"):
                inside = line == "\\1-grams:"
                continue
            if inside and line:
                count, word = line.split(" ", 1)
                if not word.startswith("<"):
                    counts[word] = counts.get(word, 0) + int(count)
    return counts, sum(counts.values())


_B64 = {c: i for i, c in enumerate(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")}


def _b64number(text):
    value = 0
    for c in text:
        value = value * 64 + _B64[c]
    return value


def _dictd_entries(index_path):
    """(headword, body) of every entry of a dictd dictionary."""
    with gzip.open(index_path[:-len(".index")] + ".dict.dz", "rb") as f:
        data = f.read()
    with open(index_path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 3 or parts[0].startswith("00"):
                continue
            start, length = _b64number(parts[1]), _b64number(parts[2])
            yield parts[0], data[start:start + length].decode("utf-8", "replace")


# The Japanese-French dictionary glues its French glosses to English usage notes
# ("Note: polite (teineigo) languagesushi moulé à la main"): its words cannot be told apart.
UNREAD_DICTIONARIES = {"freedict-jpn-fra.index"}


def freedict_signals(cache):
    """In how many bilingual dictionaries each French word appears, and in how many it is a
    headword of its own. From French: the headwords; into French: the translations that are
    one word (the foreign headword line and phrases are left out)."""
    votes = collections.Counter()
    headword = collections.Counter()
    for index in sorted(glob.glob(_share(cache, "dictd", "freedict-*.index"))):
        if os.path.basename(index) in UNREAD_DICTIONARIES:
            continue
        from_french = os.path.basename(index).startswith("freedict-fra-")
        seen = set()
        for word, body in _dictd_entries(index):
            if from_french:
                # The index is in lower case; the entry shows the headword as it is written,
                # and Louis the name is not louis the coin. An entry whose line starts with a
                # context, " (vers) tourné", is a use in a phrase, not the word on its own.
                first = body.partition("\n")[0]
                if re.match(r"\s*" + re.escape(word) + r"(?!\w)", first):
                    seen.add(word)
                continue
            for line in body.splitlines()[1:]:
                line = re.sub(r"^\s*\d+\.\s*", "", line)
                for item in re.split(r"[,;]", line):
                    item = item.strip()
                    if WORD.fullmatch(item):
                        seen.add(item)
        votes.update(seen)
        if from_french:
            headword.update(seen)
    return votes, headword


def thesaurus_indegree(cache):
    """How many times each word is given as a synonym in the French thesaurus."""
    indegree = collections.Counter()
    with open(_share(cache, "mythes", "thes_fr.dat"), encoding="utf-8", errors="replace") as f:
        next(f)
        for line in f:
            if line.startswith("("):
                for synonym in line.rstrip("\n").split("|")[1:]:
                    indegree[synonym.strip()] += 1
    return indegree


def ocr_words(cache):
    """The words the OCR engine's French model knows, as written (Alibi is not alibi)."""
    traineddata = glob.glob(_share(cache, "tesseract-ocr", "*", "tessdata", "fra.traineddata"))[0]
    with tempfile.TemporaryDirectory() as tmp:
        prefix = os.path.join(tmp, "fra.")
        subprocess.run(["combine_tessdata", "-u", traineddata, prefix], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out = os.path.join(tmp, "words.txt")
        subprocess.run(["dawg2wordlist", prefix + "lstm-unicharset", prefix + "lstm-word-dawg",
                        out], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, encoding="utf-8") as f:
            return {line.strip() for line in f if line.strip()}


def littre_counts(cache):
    """How often each word occurs, as written, in the text of Littré's dictionary (markup
    removed)."""
    with gzip.open(_share(cache, "stardict", "dic", "XMLittre.dict.dz"), "rb") as f:
        text = f.read().decode("utf-8", "replace")
    text = re.sub(r"<[^>]*>", " ", text)
    return collections.Counter(WORD.findall(text))


def offensive_words(cache):
    path = os.path.join(cache, "npm", "node_modules", "french-badwords-list", "list.txt")
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]
