"""Runs the compiler's jobs: only those whose inputs changed, several at once, and always to the same bytes.

A rule reads its manifests in content/ and returns jobs. A job names its inputs (files whose bytes decide the result),
its parameters and its outputs, and knows how to make them. The key of a job is a hash of all of that and of the
compiler's own sources, so a changed recipe, a changed picture or a changed compiler each rebuild exactly what they
touch. Keys are kept in the output folder.

A job that draws SVG templates lists them apart, as `templates`, and gives a `render` function that returns the SVG
texts it will draw. Such a job has two keys: the first hashes the template files, the second hashes the rendered
texts in their place. When a template changed (often the shared kit, which every picture may import) the texts are
rendered, which is cheap, and only a job whose texts came out different is drawn again; the rest keep their outputs
and take the new first key. A worker renders and then draws, with the same texts, so nothing is rendered twice.
"""

import hashlib
import json
import os
import sys
import time
import traceback
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

from .errors import ContentError, Faults

CACHE_NAME = ".content-cache.json"
# How long each job took when it last ran, so that the longest start first and the run ends with short ones.
TIMES_NAME = ".content-cache-times.json"
TEMPLATE_CACHE_NAME = ".content-cache-templates"  # a folder of compiled SVG templates


@dataclass
class Job:
    rule: str
    name: str
    inputs: list
    outputs: list
    params: dict = field(default_factory=dict)
    action: object = None  # module-level function(job, out_dir); must be picklable
    templates: list = field(default_factory=list)  # files that reach the outputs only through `render`
    render: object = None  # module-level function(job) -> list of SVG texts, which the action reads as job.rendered
    rendered: list = None

    def _hash(self, compiler_hash, files, texts=()):
        h = hashlib.sha256()
        h.update(compiler_hash.encode())
        h.update(self.rule.encode())
        h.update(json.dumps(self.params, sort_keys=True, default=str).encode())
        for path in sorted(map(str, files)):
            h.update(path.encode())
            h.update(Path(path).read_bytes())
        for text in texts:
            data = text.encode("utf-8")
            h.update(str(len(data)).encode() + b":" + data)
        for out in sorted(self.outputs):
            h.update(out.encode())
        return h.hexdigest()

    def key(self, compiler_hash):
        """The key of the job's files: equal keys mean equal outputs."""
        return self._hash(compiler_hash, [*self.inputs, *self.templates])

    def rendered_key(self, compiler_hash):
        """The key with the rendered texts standing for the templates; also decides the outputs. Needs `rendered`."""
        return self._hash(compiler_hash, self.inputs, self.rendered)

    def source(self):
        """The file a fault of the job is reported against."""
        first = self.inputs or self.templates
        return first[0] if first else self.name


def compiler_hash():
    """A hash of the compiler's own sources: changing the compiler rebuilds everything it made."""
    h = hashlib.sha256()
    root = Path(__file__).parent
    for path in sorted(root.rglob("*.py")):
        h.update(path.read_bytes())
    return h.hexdigest()


def _run(job, out_dir):
    try:
        job.action(job, Path(out_dir))
        return None
    except ContentError as e:
        return e
    except Exception:  # a fault in the compiler itself: report it against the first input
        return ContentError(job.source(), 0, "compiler fault:\n" + traceback.format_exc())


def _render(job):
    """The job's SVG texts, or the fault that stopped them; returned, not raised, as `_run` does."""
    try:
        return list(job.render(job)), None
    except ContentError as e:
        return None, e
    except Exception:
        return None, ContentError(job.source(), 0, "compiler fault:\n" + traceback.format_exc())


def _render_and_run(job, out_dir, compiler_hash, made_before):
    """Renders a drawing job and runs it unless its texts match `made_before`, all in one worker so that a long
    drawing starts the moment its texts are known. Returns (made key, whether it ran, fault, seconds); a fault while
    rendering gives no made key."""
    start = time.monotonic()
    job.rendered, error = _render(job)
    if error:
        return None, False, error, None
    made_key = job.rendered_key(compiler_hash)
    if made_key == made_before:
        return made_key, False, None, None
    error = _run(job, out_dir)
    return made_key, True, error, time.monotonic() - start


def _run_plain(job, out_dir, file_key):
    """Runs a job that draws nothing: its files decide what it makes. Returns as `_render_and_run` does."""
    start = time.monotonic()
    error = _run(job, out_dir)
    return file_key, True, error, time.monotonic() - start


class _Now:
    """Stands for a future when there is no pool: the call is made when its result is asked for."""

    def __init__(self, fn, *args):
        self.call = lambda: fn(*args)

    def result(self):
        return self.call()


def _load_times(path):
    try:
        times = json.loads(path.read_text())
    except (OSError, ValueError):
        return {}
    return {name: t for name, t in times.items() if isinstance(t, (int, float))} if isinstance(times, dict) else {}


def _load_cache(path):
    try:
        cache = json.loads(path.read_text())
    except (OSError, ValueError):
        return {}
    # An entry is [key of the files, key of what was made]; anything else is from an older compiler.
    return {name: keys for name, keys in cache.items() if isinstance(keys, list) and len(keys) == 2}


def _duplicate_outputs(jobs):
    seen = {}
    faults = Faults()
    for job in jobs:
        for out in job.outputs:
            if out in seen:
                faults.add(job.source(), 0, f"{out} is also made by {seen[out]}")
            seen[out] = job.name
    return faults


def run_jobs(jobs, out_dir, workers, verbose=False):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    cache_path = out_dir / CACHE_NAME
    cache = _load_cache(cache_path)
    faults = _duplicate_outputs(jobs)
    if faults:
        return faults, 0

    chash = compiler_hash()
    times_path = out_dir / TIMES_NAME
    times = _load_times(times_path)
    fresh = {}  # job name -> [file key, made key] for every job that is, or will be, up to date
    stale = []
    for job in jobs:
        file_key = job.key(chash)
        entry = cache.get(job.name)
        present = all((out_dir / o).exists() for o in job.outputs)
        if entry and entry[0] == file_key and present:
            fresh[job.name] = entry
            continue
        stale.append((job, file_key, entry if present else None))
    # Longest first; a job never timed counts as long, since most new jobs are drawings.
    stale.sort(key=lambda item: -times.get(item[0].name, 1.0))

    pool = ProcessPoolExecutor(max_workers=workers) if workers > 1 and len(stale) > 1 else None
    submit = pool.submit if pool else _Now
    running = []
    for job, file_key, entry in stale:
        made_before = entry[1] if entry else None
        if job.render is not None:
            future = submit(_render_and_run, job, str(out_dir), chash, made_before)
        else:
            future = submit(_run_plain, job, str(out_dir), file_key)
        running.append((job, file_key, entry, future))

    ran = 0
    for job, file_key, entry, future in running:
        made_key, did_run, error, seconds = future.result()
        ran += did_run
        if seconds is not None:
            times[job.name] = round(seconds, 3)
        if error:
            faults.extend([error])
            if made_key is None and entry:  # it failed before writing anything: the old keys still hold
                fresh[job.name] = entry
            continue
        fresh[job.name] = [file_key, made_key]
        if did_run and verbose:
            print(f"content: made {', '.join(job.outputs)}", file=sys.stderr)
    if pool:
        pool.shutdown()

    # Only jobs that exist and are up to date are kept, so a removed source does not linger in the cache, and a
    # failed job is made again next time.
    tmp = cache_path.with_suffix(".tmp")
    tmp.write_text(json.dumps(fresh, indent=0, sort_keys=True))
    os.replace(tmp, cache_path)
    if ran:
        known = {job.name for job in jobs}
        tmp = times_path.with_suffix(".tmp")
        tmp.write_text(json.dumps({n: t for n, t in times.items() if n in known}, indent=0, sort_keys=True))
        os.replace(tmp, times_path)
    return faults, ran


def write_output(out_dir, relative, data):
    """Writes one output beside its target and renames it over, so a reader never sees half a file."""
    path = Path(out_dir) / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + ".part")
    tmp.write_bytes(data)
    os.replace(tmp, path)
