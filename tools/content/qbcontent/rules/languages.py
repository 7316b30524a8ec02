"""Languages: content/i18n/languages.yaml into "i18n/i18n.bin", and content/i18n/<tag>.yaml into "i18n/<tag>/data.bin".

    # languages.yaml
    languages: [en, fr]           # the first is the language the game's texts are written in
    fonts:                        # per language, fonts aligned by position with the first language's list
      en: [fonts/san.ttf]
      fr: [""]                    # "" keeps the first language's font
    strings: {}                   # text pairs the reader keeps
    keys:                         # text keys by kind 0 to 3; labels look up kind 0 and then the others
      0: [Play, Settings]

    # fr.yaml: the language's texts by kind and key; every key must be listed in languages.yaml
    0: {Play: Jouer}

Ids are given by the compiler, in the order the keys are listed. Every language gets its data.bin; the first one's is
empty, since its texts are the keys themselves.
"""

from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml

KINDS = 4
FOLDER = "i18n"


def _texts(value, path, line, what):
    if not isinstance(value, list) or not all(isinstance(v, str) for v in value):
        raise ContentError(path, line, f"{what} must be a list of texts")
    return value


def read_languages(path):
    data = load_yaml(path) or {}
    line = line_of(data, 1)
    if not isinstance(data, dict):
        raise ContentError(path, line, "expected a mapping")
    tags = _texts(data.get("languages"), path, line, "`languages`")
    if not tags or len(set(tags)) != len(tags):
        raise ContentError(path, line, "`languages` must list each language once, the first language first")
    fonts = data.get("fonts") or {}
    strings = data.get("strings") or {}
    keys = data.get("keys") or {}
    if not all(isinstance(v, dict) for v in (fonts, strings, keys)):
        raise ContentError(path, line, "`fonts`, `strings` and `keys` must be mappings")
    for tag, paths in fonts.items():
        if tag not in tags:
            raise ContentError(path, line_of(fonts, line), f"fonts of unknown language {tag!r}")
        _texts(paths, path, line_of(fonts, line), f"the fonts of {tag}")
    by_kind = []
    for kind in range(KINDS):
        listed = _texts(keys.get(kind, []), path, line_of(keys, line), f"the keys of kind {kind}")
        if len(set(listed)) != len(listed):
            raise ContentError(path, line_of(keys, line), f"a key of kind {kind} is listed twice")
        by_kind.append({key: i for i, key in enumerate(listed)})
    for kind in keys:
        if kind not in range(KINDS):
            raise ContentError(path, line_of(keys, line), f"key kinds are 0 to {KINDS - 1}, not {kind!r}")
    return {"tags": tags, "fonts": fonts, "strings": strings, "keys": by_kind}


def encode_languages(lang):
    w = BinWriter()
    w.int16(len(lang["strings"]))
    for a, b in sorted(lang["strings"].items()):
        w.string(str(a)).string(str(b))
    w.int16(len(lang["fonts"]))
    for tag in lang["tags"]:
        if tag in lang["fonts"]:
            w.string(tag).int16(len(lang["fonts"][tag]))
            for font in lang["fonts"][tag]:
                w.string(font)
    w.int16(len(lang["tags"]))
    for tag in lang["tags"]:
        w.string(tag)
    for ids in lang["keys"]:
        w.int32(len(ids))
        for key, i in ids.items():
            w.string(key).int32(i)
    return w.bytes()


def encode_texts(lang, path):
    tables = [dict() for _ in range(KINDS)]
    if path is not None:
        data = load_yaml(path) or {}
        if not isinstance(data, dict):
            raise ContentError(path, line_of(data, 1), "expected a mapping of kinds to texts")
        for kind, texts in data.items():
            line = line_of(texts, line_of(data, 1))
            if kind not in range(KINDS) or not isinstance(texts, dict):
                raise ContentError(path, line, f"kinds are 0 to {KINDS - 1}, each a mapping of key to text")
            for key, text in texts.items():
                if key not in lang["keys"][kind]:
                    raise ContentError(path, line, f"{key!r} is not a key of kind {kind} in languages.yaml")
                if not isinstance(text, str):
                    raise ContentError(path, line, f"the text of {key!r} must be a text")
                tables[kind][lang["keys"][kind][key]] = text
    w = BinWriter()
    for table in tables:
        w.int32(len(table))
        for i, text in sorted(table.items()):
            w.int32(i).string(text)
    return w.bytes()


def _texts_source(folder, tag, first):
    path = folder / f"{tag}.yaml"
    if tag == first:
        return None
    return path if path.is_file() else None


def make_languages(job, out_dir):
    write_output(out_dir, job.outputs[0], encode_languages(read_languages(Path(job.inputs[0]))))


def make_texts(job, out_dir):
    lang = read_languages(Path(job.inputs[0]))
    source = Path(job.inputs[1]) if len(job.inputs) > 1 else None
    write_output(out_dir, job.outputs[0], encode_texts(lang, source))


def jobs(content_dir):
    folder = Path(content_dir) / FOLDER
    manifest = folder / "languages.yaml"
    if not manifest.is_file():
        return []
    lang = read_languages(manifest)
    out = [Job("languages", "languages:i18n.bin", [manifest], [f"{FOLDER}/i18n.bin"], {}, make_languages)]
    for tag in lang["tags"]:
        source = _texts_source(folder, tag, lang["tags"][0])
        encode_texts(lang, source)  # faults before any job runs
        inputs = [manifest] + ([source] if source else [])
        out.append(Job("languages", f"languages:{tag}", inputs, [f"{FOLDER}/{tag}/data.bin"], {}, make_texts))
    return out
