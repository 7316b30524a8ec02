"""Sound synthesis for the game's effects and music loops.

Every sound is soft mallet and bell tones in one major pentatonic scale, so anything the game plays together is in
key. Notes are scale degrees: 0 is the tonic, 5 the tonic an octave up, negative degrees go down. Everything is
computed with NumPy from the recipe alone (a seeded generator for any chance), so a recipe always gives the same
samples. The result is peak-limited below full scale, so nothing clips.
"""

import numpy as np

RATE = 44100
PENTATONIC = [0, 2, 4, 7, 9]  # semitones of the major pentatonic scale
TONIC_HZ = 523.25  # C5
PEAK = 0.85


def degree_hz(degree, tonic=TONIC_HZ):
    octave, step = divmod(int(degree), len(PENTATONIC))
    return tonic * 2.0 ** (octave + PENTATONIC[step] / 12.0)


def _envelope(n, attack, decay):
    t = np.arange(n) / RATE
    env = np.exp(-t / max(decay, 1e-3))
    a = max(1, int(attack * RATE))
    env[:a] *= np.linspace(0.0, 1.0, a, endpoint=False)
    return env


def tone(instrument, hz, duration, velocity=1.0):
    """One note of an instrument, `duration` seconds plus its natural ring."""
    ring = {"mallet": 0.35, "bell": 1.2, "pluck": 0.25, "pad": 0.9, "chime": 0.8}[instrument]
    n = int((duration + ring) * RATE)
    t = np.arange(n) / RATE
    if instrument == "mallet":
        wave = np.sin(2 * np.pi * hz * t) + 0.25 * np.sin(2 * np.pi * hz * 4.0 * t) * np.exp(-t / 0.03)
        env = _envelope(n, 0.004, 0.18 + duration * 0.3)
    elif instrument == "bell":
        partials = [(1.0, 1.0), (2.76, 0.35), (5.4, 0.12), (8.93, 0.05)]
        wave = sum(a * np.sin(2 * np.pi * hz * f * t) * np.exp(-t * f / 1.6) for f, a in partials)
        env = _envelope(n, 0.003, 0.7 + duration * 0.5)
    elif instrument == "chime":
        wave = np.sin(2 * np.pi * hz * t) + 0.4 * np.sin(2 * np.pi * hz * 3.0 * t) * np.exp(-t / 0.2)
        env = _envelope(n, 0.002, 0.45)
    elif instrument == "pluck":
        wave = np.sin(2 * np.pi * hz * t) + 0.5 * np.sin(2 * np.pi * hz * 2.0 * t) * np.exp(-t / 0.05)
        env = _envelope(n, 0.002, 0.09 + duration * 0.2)
    else:  # pad: a soft sustained chord tone, for loops
        wave = np.sin(2 * np.pi * hz * t) + 0.3 * np.sin(2 * np.pi * hz * 2.0 * t)
        attack = min(0.25, duration / 3)
        env = np.minimum(1.0, t / max(attack, 1e-3)) * np.clip((duration + ring - t) / ring, 0.0, 1.0)
    return wave * env * velocity


def noise_swish(duration, seed, low=800.0, high=4000.0):
    """A soft filtered-noise swish (things flying), rising in pitch."""
    rng = np.random.default_rng(seed)
    n = int(duration * RATE)
    spectrum = np.fft.rfft(rng.standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    band = np.exp(-(((freqs - (low + high) / 2) / ((high - low) / 2)) ** 2))
    sound = np.fft.irfft(spectrum * band, n)
    t = np.linspace(0, 1, n)
    return sound * np.sin(np.pi * t) ** 2 / (np.abs(sound).max() + 1e-9) * 0.5


def mix(events, length=None):
    """events: list of (start seconds, samples). Returns the sum, peak-limited."""
    end = max((int(start * RATE) + len(s) for start, s in events), default=1)
    total = np.zeros(max(end, int((length or 0) * RATE)))
    for start, samples in events:
        i = int(start * RATE)
        total[i : i + len(samples)] += samples[: len(total) - i]
    peak = np.abs(total).max()
    if peak > 0:
        total *= PEAK / peak
    return total


def effect(recipe):
    """A short effect: `notes` of [start, degree, duration] (velocity optional), `instrument`, optional `swish`."""
    instrument = recipe.get("instrument", "mallet")
    tonic = TONIC_HZ * 2.0 ** (recipe.get("octave", 0))
    events = []
    for note in recipe.get("notes", []):
        start, degree, duration = note[0], note[1], note[2]
        velocity = note[3] if len(note) > 3 else 1.0
        events.append((start, tone(instrument, degree_hz(degree, tonic), duration, velocity)))
    if "swish" in recipe:
        events.append((0.0, noise_swish(recipe["swish"], recipe.get("seed", 1))))
    return mix(events)


def loop(recipe):
    """A music loop: `bars` of `beats` at `tempo`, over a list of `chords` (root degrees); a melody drawn from the
    scale with a seeded generator, answered by a bell an octave up, over soft pads. The last bar leads back to the
    first, so the file loops without a seam."""
    rng = np.random.default_rng(recipe.get("seed", 7))
    tempo = recipe.get("tempo", 96)
    beats = recipe.get("beats", 4)
    chords = recipe.get("chords", [0, 3, 4, 2])
    bars = recipe.get("bars", 16)
    beat = 60.0 / tempo
    length = bars * beats * beat
    tonic = TONIC_HZ * 2.0 ** recipe.get("octave", -1)
    events = []
    previous = 0
    for bar in range(bars):
        root = chords[bar % len(chords)]
        t0 = bar * beats * beat
        for offset in (0, 2, 4):
            events.append((t0, 0.22 * tone("pad", degree_hz(root + offset - 5, tonic), beats * beat * 0.95)))
        for b in range(beats * 2):
            if rng.random() < recipe.get("density", 0.55):
                step = int(rng.integers(-2, 3))
                previous = int(np.clip(previous + step, -2, 7))
                events.append((t0 + b * beat / 2, 0.5 * tone("mallet", degree_hz(previous, tonic), beat * 0.4)))
        if bar % 2 == 1:
            events.append((t0 + (beats - 1) * beat, 0.18 * tone("bell", degree_hz(root + 5, tonic), beat)))
    samples = mix(events, length)
    # Fold the ringing tail back onto the start so the loop point is seamless.
    n = int(length * RATE)
    tail = samples[n:]
    samples = samples[:n].copy()
    samples[: len(tail)] += tail
    peak = np.abs(samples).max()
    return samples * (PEAK / peak) if peak > 0 else samples


def to_pcm16(samples):
    return (np.clip(samples, -1.0, 1.0) * 32767).astype("<i2").tobytes()
