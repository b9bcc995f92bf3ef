# The five sounds, synthesised from noise and sine partials with the standard
# library alone. A fixed seed keeps every run of the generator byte-identical.
import math
import random
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

RATE = 22050


def _silence(seconds):
    return [0.0] * int(seconds * RATE)


def _mix(target, start_seconds, samples, gain=1.0):
    start = int(start_seconds * RATE)
    end = min(len(target), start + len(samples))
    for i in range(start, end):
        target[i] += gain * samples[i - start]


def _noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def _bandpass(samples, centre, q):
    """A two-pole band-pass (constant peak gain), enough to colour noise."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in samples:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def _lowpass(samples, cutoff, poles=2):
    """Cascaded one-pole low-pass; two poles keep thumps from hissing."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out = samples
    for _ in range(poles):
        filtered, y = [], 0.0
        for x in out:
            y += k * (x - y)
            filtered.append(y)
        out = filtered
    return out


def _envelope(samples, attack, decay):
    """A quick linear rise, then an exponential fall with time constant `decay`."""
    out = []
    for i, x in enumerate(samples):
        t = i / RATE
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(x * rise * math.exp(-t / decay))
    return out


def _partials(seconds, partials, attack=0.002):
    """Sum of decaying sines: (frequency, amplitude, decay) each. Partials at or above
    the Nyquist frequency would fold back as false low tones, so they are left out."""
    partials = [p for p in partials if p[0] < RATE * 0.45]
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        rise = min(1.0, t / attack)
        out.append(rise * sum(a * math.exp(-t / d) * math.sin(2 * math.pi * f * t)
                              for f, a, d in partials))
    return out


def _normalise(samples, peak):
    top = max(abs(x) for x in samples) or 1.0
    return [x * peak / top for x in samples]


def _fade_out(samples, seconds):
    n = int(seconds * RATE)
    for i in range(n):
        samples[len(samples) - n + i] *= 1 - i / n
    return samples


def deal_card():
    """A card flicked off the shoe onto the felt: a papery snap and a soft landing."""
    rng = random.Random(11)
    out = _silence(0.16)
    snap = _envelope(_bandpass(_noise(rng, 0.06), 3200, 0.9), 0.002, 0.012)
    swish = _envelope(_bandpass(_noise(rng, 0.1), 1800, 0.6), 0.03, 0.03)
    land = _envelope(_lowpass(_noise(rng, 0.06), 600), 0.001, 0.012)
    _mix(out, 0.0, swish, 0.35)
    _mix(out, 0.005, snap, 1.0)
    _mix(out, 0.07, land, 0.9)
    return _fade_out(_normalise(out, 0.8), 0.01)


def shuffle_cards():
    """A riffle: a run of ticks that quickens and slows, closed by the cards squaring up."""
    rng = random.Random(23)
    out = _silence(1.05)
    bed = _envelope(_bandpass(_noise(rng, 0.85), 2500, 0.5), 0.15, 0.6)
    _mix(out, 0.03, bed, 0.12)
    t = 0.06
    while t < 0.8:
        tick = _envelope(_bandpass(_noise(rng, 0.012), rng.uniform(2200, 4800), 1.4),
                         0.0005, 0.0025)
        _mix(out, t, tick, rng.uniform(0.5, 1.0))
        progress = (t - 0.06) / 0.74
        t += 0.011 + 0.012 * (2 * progress - 1) ** 2 + rng.uniform(0, 0.004)
    square = _envelope(_lowpass(_noise(rng, 0.2), 900), 0.004, 0.05)
    _mix(out, 0.84, square, 1.0)
    tap = _envelope(_lowpass(_noise(rng, 0.08), 400), 0.001, 0.018)
    _mix(out, 0.95, tap, 1.2)
    return _fade_out(_normalise(out, 0.8), 0.02)


def _clink(rng, base):
    ratios = [(1.0, 1.0, 0.11), (2.41, 0.6, 0.07), (3.93, 0.35, 0.05), (5.6, 0.2, 0.035)]
    partials = [(base * r * rng.uniform(0.995, 1.005), a, d) for r, a, d in ratios]
    ring = _partials(0.35, partials)
    tick = _envelope(_bandpass(_noise(rng, 0.01), 6000, 1.0), 0.0003, 0.002)
    _mix(ring, 0.0, tick, 0.5)
    return ring


def coins():
    """A few coins dropped on a pile."""
    rng = random.Random(37)
    out = _silence(0.62)
    for start, gain in [(0.0, 1.0), (0.06, 0.8), (0.13, 0.9), (0.22, 0.6), (0.3, 0.55),
                        (0.41, 0.35)]:
        _mix(out, start, _clink(rng, rng.uniform(2300, 3600)), gain)
    return _fade_out(_normalise(out, 0.75), 0.05)


def cash_register():
    """Keys struck, the drawer rolling out and its bell."""
    rng = random.Random(41)
    out = _silence(1.15)
    for start in (0.0, 0.07):
        key = _envelope(_bandpass(_noise(rng, 0.03), 1400, 2.0), 0.0005, 0.006)
        _mix(out, start, key, 0.9)
    rumble = _envelope(_lowpass(_noise(rng, 0.3), 350), 0.02, 0.4)
    _mix(out, 0.12, rumble, 1.6)
    for i in range(16):
        ratchet = _envelope(_bandpass(_noise(rng, 0.01), 2000, 3.0), 0.0003, 0.002)
        _mix(out, 0.13 + i * 0.017, ratchet, 0.25)
    thud = _partials(0.2, [(85, 1.0, 0.05), (140, 0.5, 0.03)], attack=0.001)
    _mix(out, 0.42, thud, 0.7)
    bell = _partials(0.93, [(1568, 1.0, 0.35), (1573, 0.7, 0.32), (3136, 0.4, 0.18),
                           (4327, 0.35, 0.12), (8470, 0.12, 0.05)], attack=0.001)
    _mix(out, 0.2, _fade_out(bell, 0.25), 0.45)
    return _fade_out(_normalise(out, 0.8), 0.05)


def _brass(frequency, seconds):
    """A bright horn note: harmonics that open up after the attack, with a light vibrato."""
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        vibrato = 1 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.2)
        phase += 2 * math.pi * frequency * vibrato / RATE
        bright = min(1.0, t / 0.04)
        value = sum(math.sin(k * phase) / k * (bright ** (k / 3)) for k in range(1, 9))
        attack = min(1.0, t / 0.015)
        release = min(1.0, (seconds - t) / 0.05)
        out.append(value * attack * release)
    return out


def blackjack_fanfare():
    """A short rising call ending on a held major chord."""
    out = _silence(1.25)
    calls = [(0.0, 392.0), (0.12, 523.25), (0.24, 659.25)]
    for start, frequency in calls:
        _mix(out, start, _brass(frequency, 0.13), 0.5)
    chord = [(783.99, 0.55), (659.25, 0.35), (523.25, 0.35), (392.0, 0.25)]
    for frequency, gain in chord:
        held = _brass(frequency, 0.88)
        held = [x * math.exp(-max(0.0, i / RATE - 0.3) / 0.35) for i, x in enumerate(held)]
        _mix(out, 0.36, held, gain)
    return _fade_out(_normalise(out, 0.8), 0.05)


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x)) * 32767)) for x in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def write_mp3(path, samples):
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "sound.wav"
        write_wav(source, samples)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "48", str(source), str(path)],
                       check=True)


# File name -> synthesis.
SOUNDS = {
    "dealcard.mp3": deal_card,
    "shuffle_cards.wav": shuffle_cards,
    "coins.mp3": coins,
    "cashregister.mp3": cash_register,
    "sBlackJackSound.wav": blackjack_fanfare,
}


def write_all(folder):
    for name, make in SOUNDS.items():
        path = Path(folder) / name
        samples = make()
        if path.suffix == ".mp3":
            write_mp3(path, samples)
        else:
            write_wav(path, samples)
        yield path
