#!/usr/bin/env python3
"""Write and translate story documents without hand-editing their JSON.

  storydoc.py twee  DOC.txt               print a document as short source (one block per passage)
  storydoc.py build SOURCE                print the document built from that source
  storydoc.py lines DOC.txt               print the lines a translator writes (one per text and label)
  storydoc.py apply ENGLISH.txt LINES     print the translated document: English's passages, tags, links,
                                          speakers and moods, with the translated lines

The source: a block per passage, in order, separated by blank lines.

  :: Home3 [PRICE1=2 THINKING]
  Rodizavo: (shy) Hi, Grandpa.
  [[Hug him tight|Hug1]]
  [[Offer a handshake|Hand1]]

The lines file: "Passage = line" and "Passage|N = answer label" (N counts the passage's links from 1). Only the
line is translated: the speaker and the mood stay English's, so the import can put in each language's names.
Scene changes keep English's text. Lines starting with "#" are comments.
"""
import json
import re
import sys

LINK = re.compile(r"\[\[(.*?)\]\]")
FORBIDDEN_IN_LINE = {":": "a colon would split speaker from line",
                     "(": "a bracket would be read as the mood", ")": "a bracket would be read as the mood",
                     "[[": "link markup", "]]": "link markup",
                     "'": "use the typographic apostrophe ’"}


class DocError(Exception):
    pass


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["passages"]


def dump(passages):
    lines = ",\n".join(json.dumps(p, ensure_ascii=False) for p in passages)
    return '{"passages": [\n' + lines + "\n]}\n"


def split_text(text):
    """(line, [link markup]) of a passage's text."""
    at = text.find("\n[[")
    if at < 0:
        return text, []
    return text[:at].rstrip("\n"), LINK.findall(text[at:])


def join_text(line, links):
    if not links:
        return line
    return line + "\n\n" + "\n".join(f"[[{l}]]" for l in links)


def split_speaker(line):
    """(prefix, body): prefix is "Speaker: (mood) " or "Speaker: " or "(mood) " or ""."""
    m = re.match(r"^([^:()\n]*: )?(\([^()]*\) )?", line)
    prefix = m.group(0) if m else ""
    return prefix, line[len(prefix):]


def to_twee(passages):
    out = []
    for p in passages:
        line, links = split_text(p["text"])
        tags = f" [{' '.join(p['tags'])}]" if p["tags"] else ""
        block = [f":: {p['name']}{tags}", line] + [f"[[{l}]]" for l in links]
        out.append("\n".join(block))
    return "\n\n".join(out) + "\n"


def from_twee(source):
    passages = []
    for n, block in enumerate(re.split(r"\n\s*\n", source.strip()), 1):
        rows = [r for r in block.split("\n") if r.strip()]
        head = re.match(r"^:: (\S+)(?: \[([^\]]*)\])?\s*$", rows[0])
        if not head:
            raise DocError(f"block {n}: starts with {rows[0]!r}, not ':: Name [TAGS]'")
        name, tags = head.group(1), (head.group(2) or "").split()
        links = [LINK.fullmatch(r.strip()) for r in rows[1:] if r.strip().startswith("[[")]
        text_rows = [r for r in rows[1:] if not r.strip().startswith("[[")]
        if len(text_rows) > 1:
            raise DocError(f"{name}: a passage has one line of text, found {len(text_rows)}")
        if any(l is None for l in links):
            raise DocError(f"{name}: a link row must be exactly [[...]]")
        link_names = [l.group(1) for l in links]
        text = join_text(text_rows[0] if text_rows else "", link_names)
        passages.append({"name": name, "tags": tags, "text": text,
                         "links": [{"name": l} for l in link_names]})
    return passages


def to_lines(passages):
    out = []
    for p in passages:
        line, links = split_text(p["text"])
        if "CHANGE" not in p["tags"]:
            out.append(f"{p['name']} = {split_speaker(line)[1]}")
        for i, link in enumerate(links, 1):
            if "|" in link:
                out.append(f"{p['name']}|{i} = {link.split('|', 1)[0]}")
    return "\n".join(out) + "\n"


def read_lines(text):
    entries = {}
    for n, row in enumerate(text.split("\n"), 1):
        if not row.strip() or row.lstrip().startswith("#"):
            continue
        key, sep, value = row.partition(" = ")
        if not sep:
            raise DocError(f"line {n}: no ' = ' in {row[:60]!r}")
        key = key.strip()
        if key in entries:
            raise DocError(f"line {n}: {key} given twice")
        entries[key] = value.strip()
    return entries


def check_words(key, value):
    if not value:
        raise DocError(f"{key}: empty")
    for bad, why in FORBIDDEN_IN_LINE.items():
        if bad in value:
            raise DocError(f"{key}: contains {bad!r} ({why}): {value[:80]}")
    if "|" in value:
        raise DocError(f"{key}: contains '|', which splits an answer's label from its target")


def apply_lines(english, entries):
    out, used = [], set()
    for p in english:
        line, links = split_text(p["text"])
        if "CHANGE" not in p["tags"]:
            key = p["name"]
            if key not in entries:
                raise DocError(f"{key}: no translated line")
            check_words(key, entries[key])
            line = split_speaker(line)[0] + entries[key]
            used.add(key)
        new_links = []
        for i, link in enumerate(links, 1):
            if "|" in link:
                key = f"{p['name']}|{i}"
                if key not in entries:
                    raise DocError(f"{key}: no translated answer label")
                check_words(key, entries[key])
                new_links.append(entries[key] + "|" + link.split("|", 1)[1])
                used.add(key)
            else:
                new_links.append(link)
        out.append({"name": p["name"], "tags": list(p["tags"]), "text": join_text(line, new_links),
                    "links": [{"name": l} for l in new_links]})
    unknown = sorted(set(entries) - used)
    if unknown:
        raise DocError(f"lines for no passage of the English document: {', '.join(unknown[:10])}")
    return out


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "twee":
            sys.stdout.write(to_twee(load(argv[2])))
        elif len(argv) == 3 and argv[1] == "build":
            with open(argv[2], encoding="utf-8") as f:
                sys.stdout.write(dump(from_twee(f.read())))
        elif len(argv) == 3 and argv[1] == "lines":
            sys.stdout.write(to_lines(load(argv[2])))
        elif len(argv) == 4 and argv[1] == "apply":
            with open(argv[3], encoding="utf-8") as f:
                sys.stdout.write(dump(apply_lines(load(argv[2]), read_lines(f.read()))))
        else:
            sys.stderr.write(__doc__)
            return 2
    except DocError as e:
        sys.stderr.write(f"{argv[-1]}: {e}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
