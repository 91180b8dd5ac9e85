"""A tiny synthesizer for the effects and music the scenes describe in code."""
import math
import random
import struct
import wave

from .common import EFFECT_RATE


class Synth:
    """Tiny additive/noise synthesizer; fixed seeds keep every render identical."""

    def __init__(self, rate=EFFECT_RATE, seed=1):
        self.rate = rate
        self.rnd = random.Random(seed)

    def buf(self, dur):
        return [0.0] * int(dur * self.rate)

    def tone(self, buf, start, dur, freq, amp=0.5, attack=0.005, decay=None, shape="sine", vib=(0, 0)):
        """freq may be a number or a function of time; decay is an exponential rate in 1/s."""
        n0, n = int(start * self.rate), int(dur * self.rate)
        phase = 0.0
        for i in range(n):
            t = i / self.rate
            f = freq(t) if callable(freq) else freq
            if vib[0]:
                f *= 1 + vib[1] * math.sin(2 * math.pi * vib[0] * t)
            phase += 2 * math.pi * f / self.rate
            if shape == "sine":
                v = math.sin(phase)
            elif shape == "square":
                v = 0.6 if math.sin(phase) >= 0 else -0.6
            elif shape == "saw":
                v = ((phase / math.pi) % 2.0) - 1.0
            else:  # soft: sine with a little second harmonic
                v = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
            env = min(1.0, t / attack) if attack else 1.0
            env *= math.exp(-decay * t) if decay else 1.0
            tail = min(1.0, (dur - t) / 0.01)
            if n0 + i < len(buf):
                buf[n0 + i] += amp * v * env * tail

    def noise(self, buf, start, dur, amp=0.5, lowpass=None, highpass=None, env=None):
        n0, n = int(start * self.rate), int(dur * self.rate)
        lp = hp = prev = 0.0
        for i in range(n):
            t = i / self.rate
            v = self.rnd.uniform(-1, 1)
            if lowpass:
                c = lowpass(t) if callable(lowpass) else lowpass
                a = 1 - math.exp(-2 * math.pi * c / self.rate)
                lp += a * (v - lp)
                v = lp
            if highpass:
                a = 1 - math.exp(-2 * math.pi * highpass / self.rate)
                hp += a * (v - hp)
                v = v - hp
            e = env(t) if env else 1.0
            if n0 + i < len(buf):
                buf[n0 + i] += amp * v * e
            prev = v
        return prev

    def write(self, buf, path):
        peak = max(1e-9, max(abs(x) for x in buf))
        scale = 0.9 / peak
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, x * scale)) * 32767)) for x in buf))


def env_ad(attack, release, total):
    return lambda t: min(1.0, t / attack if attack else 1.0) * max(0.0, min(1.0, (total - t) / release))
