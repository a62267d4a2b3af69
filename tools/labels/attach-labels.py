#!/usr/bin/env python3
"""Gives the labels of a scene file their tx_LOC keys, from tools/labels/<scene>-labels.json (main-labels.json
for Main.json, loading-labels.json for Loading.json).

Each label listed there gets a tx_LOC component holding its key (or has its key updated) and, so that a first
start with no language file loaded shows the same words, the English text of that key as its designed text.
Only those objects change: the file is written back as json.dumps(indent=1, ensure_ascii=False), with a final
line break when it had one, which keeps every other byte as it was. Paths the scene does not have (yet) are listed and skipped.

    tools/labels/attach-labels.py [assets/Scenes/Main.json]
    tools/labels/attach-labels.py assets/Scenes/Loading.json
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def read_language_file(path):
    """key -> text, for a well-formed file (key line, text line, empty line)."""
    texts, key = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith('msgid "'):
            key = line[7:-1]
        elif line.startswith('msgstr "') and key is not None:
            texts[key] = line[8:-1]
    return texts


def find(objects, parts):
    for obj in objects:
        if obj.get("name") == parts[0]:
            return obj if len(parts) == 1 else find(obj.get("children", []), parts[1:])
    return None


def main():
    scene_path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
    list_path = ROOT / "tools/labels" / (scene_path.stem.lower() + "-labels.json")
    if not list_path.exists():
        sys.exit(f"no label list {list_path.name} for {scene_path.name}")
    labels = json.loads(list_path.read_text(encoding="utf-8"))["labels"]
    english = read_language_file(ROOT / "assets/Languages/local_en.txt")
    original = scene_path.read_text(encoding="utf-8")
    scene = json.loads(original)
    ending = "\n" if original.endswith("\n") else ""  # Main.json has no final line break, Loading.json has
    if json.dumps(scene, indent=1, ensure_ascii=False) + ending != original:
        sys.exit(f"{scene_path} is not in the form this script writes; not changed")
    attached, missing = 0, []
    for path, key in labels.items():
        if key not in english:
            sys.exit(f"{path}: the key {key!r} is not in local_en.txt")
        obj = find(scene["objects"], path.split("/"))
        components = obj.get("components", []) if obj else []
        text = next((c for c in components if c.get("type") == "Text"), None)
        if text is None:
            missing.append(path)
            continue
        text["text"] = english[key]
        loc = next((c for c in components if c.get("type") == "tx_LOC"), None)
        if loc is None:
            components.insert(components.index(text) + 1, {"type": "tx_LOC", "STRING": key})
        else:
            loc["STRING"] = key
        attached += 1
    scene_path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + ending, encoding="utf-8")
    print(f"{attached} labels have their keys")
    for path in missing:
        print(f"no label {path} in {scene_path.name}: skipped")


if __name__ == "__main__":
    main()
