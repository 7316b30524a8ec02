"""sounds.yaml: sound effects and music loops, synthesised and encoded as MP3.

    - out: sounds/ui_mark_fly.mp3
      effect: {instrument: bell, notes: [[0, 0, 0.1], [0.08, 2, 0.1], [0.16, 4, 0.2]]}
    - out: music/cover.mp3
      loop: {tempo: 92, bars: 16, chords: [0, 3, 4, 2], seed: 3}   # at least 30 s
"""

import subprocess
import tempfile
import wave
from pathlib import Path

from ..driver import Job, write_output
from ..errors import ContentError
from ..manifest import manifests
from ..sources import line_of

MIN_LOOP_SECONDS = 30


def make(job, out_dir):
    from .. import synth  # numpy is slow to load, and only a run that makes a sound needs it

    recipe = job.params["recipe"]
    samples = synth.loop(recipe) if job.params["kind"] == "loop" else synth.effect(recipe)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "sound.wav"
        with wave.open(str(wav), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(synth.RATE)
            w.writeframes(synth.to_pcm16(samples))
        mp3 = Path(tmp) / "sound.mp3"
        result = subprocess.run(
            ["lame", "--quiet", "--cbr", "-b", "96", "--noreplaygain", "-m", "m", str(wav), str(mp3)],
            capture_output=True,
        )
        if result.returncode != 0:
            raise ContentError(job.params["source"], 0, "lame failed: " + result.stderr.decode(errors="replace"))
        write_output(out_dir, job.outputs[0], mp3.read_bytes())


def jobs(content_dir):
    out = []
    for manifest, entry in manifests(content_dir, "sounds.yaml"):
        if ("effect" in entry) == ("loop" in entry):
            raise ContentError(manifest, line_of(entry), "give exactly one of `effect` and `loop`")
        kind = "loop" if "loop" in entry else "effect"
        recipe = dict(entry[kind])
        if kind == "loop":
            seconds = recipe.get("bars", 16) * recipe.get("beats", 4) * 60.0 / recipe.get("tempo", 96)
            if seconds < MIN_LOOP_SECONDS:
                raise ContentError(manifest, line_of(entry), f"a loop lasts {seconds:.1f} s; make it at least 30 s")
        # The recipe itself is the input, so editing one sound rebuilds only that sound.
        params = {"kind": kind, "recipe": recipe, "source": f"{manifest}:{line_of(entry)}"}
        out.append(Job("sound", "sound:" + entry["out"], [], [entry["out"]], params, make))
    return out
