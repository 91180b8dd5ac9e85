"""Sounds: effects cut from Debian's sound packages, synthesized effects and music loops."""
import os
import re
import shutil
import struct
import subprocess
import wave

from . import scenes
from .common import (ASSETS, EFFECT_RATE, GENERATOR, LIC_CC0, LIC_CCBYSA3, LIC_GPL2, MAX_CLIP_S, MIXER_RATE, OGG_SERIAL,
                     OURS, manifest, record, run, tmp)
from .downloads import debian_version_of_deb
from .synth import Synth


def sox_stats(path):
    text = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    vals = {}
    for line in text.splitlines():
        m = re.match(r"(Pk lev dB|RMS lev dB|Length s)\s+(-?[\d.]+|-inf)", line)
        if m:
            vals[m.group(1)] = float(m.group(2)) if m.group(2) != "-inf" else -200.0
    return vals


def trim_silence(path, threshold, pad_s=0.03):
    """Cuts leading and trailing near-silence in place, keeping a short pad so onsets stay soft."""
    with wave.open(path, "rb") as w:
        params = w.getparams()
        frames = w.readframes(params.nframes)
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    limit = threshold * 32767
    loud = [i for i in range(0, len(samples), 32) if max(map(abs, samples[i:i + 32])) > limit]
    if not loud:
        return
    pad = int(pad_s * params.framerate)
    start, end = max(0, loud[0] - pad), min(len(samples), loud[-1] + 32 + pad)
    with wave.open(path, "wb") as w:
        w.setparams(params)
        w.writeframes(struct.pack(f"<{end - start}h", *samples[start:end]))


def encode(src, dest, rate, target_rms, quality, trim=True, max_s=MAX_CLIP_S, threshold=0.005):
    """Mono, resampled, silence trimmed, gain set to one loudness; OGG with a fixed serial, or lossless FLAC
    when dest ends in .flac (quality is then unused)."""
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    a, b = tmp("a.wav"), tmp("b.wav")
    run(["sox", "-R", "-D", src, "-b", "16", "-c", "1", a, "remix", "-", "gain", "-n", "-3", "rate", "-v", str(rate)])
    if trim:
        trim_silence(a, threshold)
    length = sox_stats(a).get("Length s", 0)
    if max_s and length > max_s:
        run(["sox", "-R", "-D", a, b, "trim", "0", str(max_s), "fade", "t", "0", str(max_s), "0.6"])
        shutil.copyfile(b, a)
    st = sox_stats(a)
    if "RMS lev dB" not in st:
        raise RuntimeError(f"no usable audio left in {src} for {dest}")
    gain = min(target_rms - st["RMS lev dB"], -1.0 - st["Pk lev dB"])
    run(["sox", "-R", "-D", a, b, "gain", f"{gain:.2f}"])
    if dest.endswith(".flac"):
        run(["sox", "-R", "-D", b, "-C", "8", dest])
    else:
        run(["oggenc", "-Q", "--serial", OGG_SERIAL, "-q", str(quality), "-o", dest, b])


def opensfx_catalogue(xdir):
    data = open(os.path.join(xdir, "usr/share/games/openttd/baseset/opensfx/opensfx.cat"), "rb").read()
    count = struct.unpack_from("<I", data, 0)[0] // 8
    entries = []
    for i in range(count):
        off, size = struct.unpack_from("<II", data, i * 8)
        off &= 0x7FFFFFFF
        if off >= len(data):
            break
        nlen = data[off]
        name = data[off + 1:off + 1 + nlen].rstrip(b"\0").decode("utf-8", "replace")
        entries.append((name, data[off + 1 + nlen:off + size]))
    return entries


def opensfx_authors(description):
    """Every name after a 'by' in a catalogue description, without the quoted source file names."""
    name = r'(?:"[^"]+"|[A-Z][\w\-]*(?: [A-Z][\w\-]*)*)'
    found = []
    for m in re.finditer(r'\b[Bb]y (' + name + r'(?:(?:,| and| aka| alias) ' + name + r')*)', description):
        for n in re.findall(name, m.group(1)):
            n = n.strip('"')
            if not re.search(r"\.(wav|mp3|aif|ogg|flac)$", n, re.I) and n not in found:
                found.append(n)
    return ", ".join(found) or "OpenSFX contributors"


def build_effects(xdir):
    adir = os.path.join(ASSETS, "audio")
    tux_ver = debian_version_of_deb("tuxpaint-stamps-default")
    for name, rel in scenes.collect("TUXPAINT_SOUNDS").items():
        dest = os.path.join(adir, name + ".ogg")
        encode(os.path.join(xdir, "usr/share/tuxpaint/stamps", rel), dest, EFFECT_RATE, -18, 2)
        record(dest, f"Debian tuxpaint-stamps-default {tux_ver}", rel, LIC_GPL2,
               "Bill Kendrick and the Tux Paint stamps contributors")
    cat = opensfx_catalogue(xdir)
    sfx_ver = debian_version_of_deb("openttd-opensfx")
    for name, idx in scenes.collect("OPENSFX_SOUNDS").items():
        desc, wav = cat[idx]
        src = tmp("sfx.wav")
        open(src, "wb").write(wav)
        dest = os.path.join(adir, name + ".ogg")
        encode(src, dest, EFFECT_RATE, -18, 2)
        record(dest, f"Debian openttd-opensfx {sfx_ver}", f"opensfx.cat #{idx}: {desc}", LIC_CCBYSA3,
               opensfx_authors(desc))
    for name, (seed, fn) in scenes.collect("SYNTH_SOUNDS").items():
        s = Synth(EFFECT_RATE, seed=seed)
        src = tmp("syn.wav")
        s.write(fn(s), src)
        dest = os.path.join(adir, name + ".ogg")
        encode(src, dest, EFFECT_RATE, -18, 2)
        record(dest, GENERATOR, "synthesized", LIC_CC0, OURS)
    for name, original in scenes.collect("SOUND_COPIES").items():
        shutil.copyfile(os.path.join(adir, original + ".ogg"), os.path.join(adir, name + ".ogg"))
        manifest["audio/" + name + ".ogg"] = dict(manifest["audio/" + original + ".ogg"])


NOTE = {n: i for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}


def freq_of(note):
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTE[name] + 12 * (octave - 4) - 9) / 12)


def music(name, tempo, chords, melody, seconds_per_bar, bars, seed):
    """A gentle loop: plucked melody over soft chords; the tail fades into the start so it loops.

    FLAC at the mixer's own rate: the loop plays all the time a menu is open, and decoding FLAC costs the
    audio thread about a third of what Vorbis does, with nothing to resample."""
    s = Synth(MIXER_RATE, seed)
    beat = 60.0 / tempo
    total = bars * seconds_per_bar
    b = s.buf(total)
    for bar in range(bars):
        root, third, fifth = chords[bar % len(chords)]
        t0 = bar * seconds_per_bar
        s.tone(b, t0, seconds_per_bar, freq_of(root) / 2, 0.22, 0.05, 0.8, "soft")
        for k in range(int(seconds_per_bar / beat)):
            for n in (third, fifth):
                s.tone(b, t0 + k * beat + beat / 2, beat * 0.9, freq_of(n), 0.07, 0.01, 5)
    t = 0.0
    i = 0
    while t < total - 0.01:
        note, length = melody[i % len(melody)]
        if note != "-":
            s.tone(b, t, min(length * beat * 1.2, total - t), freq_of(note), 0.2, 0.004, 3.5, "soft")
        t += length * beat
        i += 1
    src = tmp("music.wav")
    s.write(b, src)
    dest = os.path.join(ASSETS, "audio", "music", name + ".flac")
    encode(src, dest, MIXER_RATE, -20, 0, trim=False, max_s=None)
    record(dest, GENERATOR, "synthesized", LIC_CC0, OURS)


def build_music():
    for name, tune in scenes.collect("MUSIC").items():
        bar = 4 * 60.0 / tune["tempo"]
        music(name, tune["tempo"], tune["chords"], tune["melody"], bar, tune["bars"], tune["seed"])
