"""Reading YAML sources with the line of every mapping and list, so faults can point at the source."""

import pickle

import yaml

from .errors import ContentError


class Located(dict):
    """A mapping that remembers the line it started on."""

    line = 0


class LocatedList(list):
    line = 0


class _Loader(yaml.CSafeLoader):
    """libyaml's parser: the pure Python one takes most of a run where nothing changed."""


class _ExplainingLoader(yaml.SafeLoader):
    """The pure Python parser, used only to word a syntax fault the way our messages and tests expect."""


def _mapping(loader, node):
    loader.flatten_mapping(node)
    value = Located(loader.construct_pairs(node, deep=True))
    value.line = node.start_mark.line + 1
    keys = [loader.construct_object(k, deep=True) for k, _ in node.value]
    if len(keys) != len(set(map(repr, keys))):
        raise ContentError(loader.name, value.line, "a key is given twice")
    return value


def _sequence(loader, node):
    value = LocatedList(loader.construct_sequence(node, deep=True))
    value.line = node.start_mark.line + 1
    return value


for _cls in (_Loader, _ExplainingLoader):
    _cls.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, _mapping)
    _cls.add_constructor(yaml.resolver.BaseResolver.DEFAULT_SEQUENCE_TAG, _sequence)


def _parse(loader_class, path, text):
    loader = loader_class(text)
    loader.name = str(path)
    try:
        return loader.get_single_data()
    finally:
        loader.dispose()


def parse_yaml(path, loader_class, explaining_class, text=None):
    """Parses one YAML file with `loader_class` (built on _Loader); a syntax fault is worded by
    `explaining_class` (the same constructors on _ExplainingLoader) and becomes ContentError with the file and line."""
    if text is None:
        text = path.read_text(encoding="utf-8")
    try:
        return _parse(loader_class, path, text)
    except yaml.MarkedYAMLError:
        pass
    try:
        return _parse(explaining_class, path, text)  # libyaml refused it: let the pure parser say why
    except yaml.MarkedYAMLError as e:
        mark = e.problem_mark or e.context_mark
        raise ContentError(path, (mark.line + 1) if mark else 0, e.problem or str(e)) from None


_parsed = {}  # (path, text) -> the pickled value, since several rules read the same sources


def load_yaml(path):
    """Parses one YAML file; syntax faults become ContentError with the file and line. Each caller gets its own
    copy, free to change it."""
    text = path.read_text(encoding="utf-8")
    key = (str(path), text)
    if key not in _parsed:
        _parsed[key] = pickle.dumps(parse_yaml(path, _Loader, _ExplainingLoader, text))
    return pickle.loads(_parsed[key])


def line_of(value, default=0):
    return getattr(value, "line", default)
