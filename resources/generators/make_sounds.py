#!/usr/bin/python3
"""Writes the fourteen short alert sounds of the program into ../sounds.

Each sound is synthesised here from sine waves, simple envelopes and seeded
noise, so that the output is the same at every run: 16-bit PCM, mono,
22050 Hz, a few kilobytes each. Run it again only to change a sound, and
commit the wav files it writes.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "sounds")


def seconds(duration):
    return int(duration * RATE)


def tone(freq, duration, decay=0.0, phase_mod=None):
    """A sine of freq Hz (a number or a function of time), decaying
    exponentially at `decay` per second."""
    samples = []
    phase = 0.0
    for i in range(seconds(duration)):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        phase += 2 * math.pi * f / RATE
        value = math.sin(phase + (phase_mod(t) if phase_mod else 0.0))
        samples.append(value * math.exp(-decay * t))
    return samples


def silence(duration):
    return [0.0] * seconds(duration)


def mix(*tracks):
    length = max(len(track) for track in tracks)
    out = [0.0] * length
    for track in tracks:
        for i, value in enumerate(track):
            out[i] += value
    return out


def scale(samples, gain):
    return [value * gain for value in samples]


def envelope(samples, attack=0.005, release=0.02):
    """Short fades at both ends, so that no sound starts or stops with a click."""
    a = max(1, seconds(attack))
    r = max(1, seconds(release))
    n = len(samples)
    out = list(samples)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def basso():
    return mix(scale(tone(110, 0.45, 5), 0.6), scale(tone(220, 0.45, 7), 0.25),
               scale(tone(330, 0.45, 9), 0.12))


def blow():
    rng = random.Random(2)
    noise, low = [], 0.0
    for i in range(seconds(0.4)):
        t = i / RATE
        low += 0.08 * (rng.uniform(-1, 1) - low)
        noise.append(low * 3.0 * math.sin(math.pi * t / 0.4))
    return mix(noise, scale(tone(240, 0.4, 3), 0.3))


def bottle():
    return mix(scale(tone(480, 0.3, 9, phase_mod=lambda t: 0.6 * math.sin(2 * math.pi * 7 * t)), 0.7),
               scale(tone(960, 0.3, 14), 0.15))


def frog():
    croak = tone(150, 0.12, 6, phase_mod=lambda t: 2.5 * math.sin(2 * math.pi * 75 * t))
    return scale(croak + silence(0.06) + croak, 0.6)


def funk():
    return scale(tone(lambda t: 620 - 900 * t, 0.32, 4), 0.7)


def glass():
    return mix(scale(tone(1760, 0.55, 6), 0.45), scale(tone(2637, 0.55, 9), 0.25),
               scale(tone(3520, 0.55, 13), 0.1))


def hero():
    notes = []
    for freq in (523.25, 659.25, 783.99):
        notes += scale(tone(freq, 0.12, 4), 0.6)
    return notes + scale(tone(1046.5, 0.25, 6), 0.6)


def morse():
    dot = envelope(scale(tone(800, 0.06), 0.5), 0.003, 0.005)
    dash = envelope(scale(tone(800, 0.16), 0.5), 0.003, 0.005)
    gap = silence(0.05)
    return dot + gap + dash + gap + dot


def ping():
    return mix(scale(tone(1200, 0.4, 8), 0.6), scale(tone(2400, 0.4, 16), 0.1))


def pop():
    return scale(tone(lambda t: 420 - 3500 * t, 0.08, 30), 0.8)


def purr():
    # A low hum whose loudness flutters 22 times a second.
    return [0.55 * math.sin(2 * math.pi * 62 * i / RATE) * (0.6 + 0.4 * math.sin(2 * math.pi * 22 * i / RATE))
            for i in range(seconds(0.45))]


def sosumi():
    return scale(tone(880, 0.14, 5), 0.55) + silence(0.03) + scale(tone(659.25, 0.2, 5), 0.55)


def submarine():
    first = scale(tone(700, 0.5, 5), 0.55)
    echo = silence(0.12) + scale(tone(700, 0.38, 7), 0.2)
    return mix(first, echo)


def tink():
    return mix(scale(tone(3000, 0.12, 30), 0.5), scale(tone(4500, 0.12, 40), 0.15))


SOUNDS = {
    "Basso": basso, "Blow": blow, "Bottle": bottle, "Frog": frog, "Funk": funk,
    "Glass": glass, "Hero": hero, "Morse": morse, "Ping": ping, "Pop": pop,
    "Purr": purr, "Sosumi": sosumi, "Submarine": submarine, "Tink": tink,
}


def write(name, samples):
    samples = envelope(samples)
    peak = max(1e-9, max(abs(value) for value in samples))
    gain = 0.8 / peak
    frames = b"".join(struct.pack("<h", int(round(value * gain * 32767))) for value in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        write(name, make())


if __name__ == "__main__":
    main()
