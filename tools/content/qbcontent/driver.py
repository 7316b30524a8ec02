"""Runs the compiler's jobs: only those whose inputs changed, several at once, and always to the same bytes.

A rule reads its manifests in content/ and returns jobs. A job names its inputs (files whose bytes decide the result),
its parameters and its outputs, and knows how to make them. The key of a job is a hash of all of that and of the
compiler's own sources, so a changed recipe, a changed picture or a changed compiler each rebuild exactly what they
touch. Keys are kept in the output folder.
"""

import hashlib
import json
import os
import sys
import traceback
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

from .errors import ContentError, Faults

CACHE_NAME = ".content-cache.json"


@dataclass
class Job:
    rule: str
    name: str
    inputs: list
    outputs: list
    params: dict = field(default_factory=dict)
    action: object = None  # module-level function(job, out_dir); must be picklable

    def key(self, compiler_hash):
        h = hashlib.sha256()
        h.update(compiler_hash.encode())
        h.update(self.rule.encode())
        h.update(json.dumps(self.params, sort_keys=True, default=str).encode())
        for path in sorted(map(str, self.inputs)):
            h.update(path.encode())
            h.update(Path(path).read_bytes())
        for out in sorted(self.outputs):
            h.update(out.encode())
        return h.hexdigest()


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
        first = job.inputs[0] if job.inputs else job.name
        return ContentError(first, 0, "compiler fault:\n" + traceback.format_exc())


def run_jobs(jobs, out_dir, workers, verbose=False):
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    cache_path = out_dir / CACHE_NAME
    try:
        cache = json.loads(cache_path.read_text())
    except (OSError, ValueError):
        cache = {}

    seen = {}
    faults = Faults()
    for job in jobs:
        for out in job.outputs:
            if out in seen:
                faults.add(job.inputs[0] if job.inputs else job.name, 0, f"{out} is also made by {seen[out]}")
            seen[out] = job.name
    if faults:
        return faults, 0

    chash = compiler_hash()
    todo = []
    keys = {}
    for job in jobs:
        key = job.key(chash)
        keys[job.name] = key
        done = cache.get(job.name) == key and all((out_dir / o).exists() for o in job.outputs)
        if not done:
            todo.append(job)

    if todo:
        if workers > 1 and len(todo) > 1:
            with ProcessPoolExecutor(max_workers=workers) as pool:
                results = list(pool.map(_run, todo, [str(out_dir)] * len(todo)))
        else:
            results = [_run(job, out_dir) for job in todo]
        for job, error in zip(todo, results):
            if error:
                faults.extend([error])
                cache.pop(job.name, None)
            else:
                cache[job.name] = keys[job.name]
                if verbose:
                    print(f"content: made {', '.join(job.outputs)}", file=sys.stderr)

    # Forget jobs that no longer exist, so a removed source does not linger in the cache.
    cache = {name: key for name, key in cache.items() if name in keys}
    tmp = cache_path.with_suffix(".tmp")
    tmp.write_text(json.dumps(cache, indent=0, sort_keys=True))
    os.replace(tmp, cache_path)
    return faults, len(todo)


def write_output(out_dir, relative, data):
    """Writes one output beside its target and renames it over, so a reader never sees half a file."""
    path = Path(out_dir) / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + ".part")
    tmp.write_bytes(data)
    os.replace(tmp, path)
