#!/usr/bin/python3
"""Make the picture and sound files that the exam window uses.

Run from anywhere with the system Python (it needs PIL):

    /usr/bin/python3 content/tools/make_art.py

It writes, next to this tools folder:

  background.gif  Wallpaper of the exam window (794 x 567, GIF89a, 256
                  colours): warm yellow with soft white five-petal blossoms
                  tiled diagonally, light enough for black text on top.
  maru.ico        Red-pen circle shown beside each right answer after
                  scoring.  Three images, in order: 32x32 16 colours,
                  16x16 16 colours, 32x32 256 colours; the background is
                  transparent through the AND mask.
  maru@2x.png     The same circle drawn at 64 x 64 for screens scaled to
                  200 %, where the 32 x 32 icon would be blown up blurred;
                  RGBA PNG, the same pen reds, the same 40 % coverage rule.
  Zikan.wav       Time-up chime ("kin-kon", two bell tones), PCM 16-bit,
                  44100 Hz, mono, plain 44-byte header.

The output is the same byte for byte on every run: no clock, no unseeded
randomness.  The files are committed; the build does not run this script.
"""

import math
import os
import zlib
import random
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFilter

import gif89a

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)


# ---------------------------------------------------------------------------
# background.gif
# ---------------------------------------------------------------------------

BG_W, BG_H = 794, 567
BG_TOP = (255, 236, 104)     # colour at the top edge
BG_BOTTOM = (255, 229, 86)   # colour at the bottom edge
TILE = 76                    # lattice step; every other row shifts by TILE/2
GRAIN = 2                    # paper grain: fibres GRAIN levels darker
FIBRE = 0.04                 # share of pixels that carry a fibre
SS = 4                       # supersampling for smooth emblem edges


def blossom_polygon(cx, cy, r, rot, steps=180):
    """Outline of a five-petal blossom: a rose curve with rounded lobes."""
    pts = []
    for i in range(steps):
        t = 2.0 * math.pi * i / steps
        # 0.55 .. 1.0 of r; |cos| gives five round petals with soft notches
        k = abs(math.cos(2.5 * (t - rot)))
        rr = r * (0.50 + 0.50 * k ** 0.7)
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return pts


def make_background(path):
    w, h = BG_W * SS, BG_H * SS

    # Emblem layer (alpha only), drawn large and shrunk for anti-aliasing.
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    step = TILE * SS
    rows = BG_H // (TILE // 2) + 3
    cols = BG_W // TILE + 3
    for j in range(-1, rows):
        for i in range(-1, cols):
            # diagonal lattice: odd rows sit half a step to the right
            cx = (i * TILE + (TILE // 2 if j % 2 else 0) + 18) * SS
            cy = (j * (TILE // 2) + 14) * SS
            rot = math.pi / 2 + (math.pi / 5 if (i + j) % 2 else 0.0)
            d.polygon(blossom_polygon(cx, cy, 15 * SS, rot), fill=170)
            # flower centre: a small ring of yellow showing through
            rc = 3.6 * SS
            d.ellipse((cx - rc, cy - rc, cx + rc, cy + rc), fill=60)
            rc = 1.8 * SS
            d.ellipse((cx - rc, cy - rc, cx + rc, cy + rc), fill=150)
            # a small four-point sparkle in the gap to the right, equally
            # far from the four nearest blossoms
            sx = cx + step // 2
            sy = cy
            a, b = 4.5 * SS, 1.3 * SS
            d.polygon([(sx, sy - a), (sx + b, sy - b), (sx + a, sy),
                       (sx + b, sy + b), (sx, sy + a), (sx - b, sy + b),
                       (sx - a, sy), (sx - b, sy - b)], fill=120)
    mask = mask.resize((BG_W, BG_H), Image.LANCZOS)
    mask = mask.filter(ImageFilter.GaussianBlur(0.6))

    # Base: gentle vertical gradient with a fine, fixed paper grain.
    rnd = random.Random(20240317)
    base = Image.new("RGB", (BG_W, BG_H))
    px = base.load()
    for y in range(BG_H):
        f = y / (BG_H - 1)
        r0 = BG_TOP[0] + (BG_BOTTOM[0] - BG_TOP[0]) * f
        g0 = BG_TOP[1] + (BG_BOTTOM[1] - BG_TOP[1]) * f
        b0 = BG_TOP[2] + (BG_BOTTOM[2] - BG_TOP[2]) * f
        for x in range(BG_W):
            n = -GRAIN if rnd.random() < FIBRE else 0
            px[x, y] = (min(255, round(r0)),
                        max(0, min(255, round(g0 + n))),
                        max(0, min(255, round(b0 + 1.5 * n))))

    white = Image.new("RGB", (BG_W, BG_H), (255, 255, 250))
    img = Image.composite(white, base, mask)

    gif89a.save(img, path, 256)


# ---------------------------------------------------------------------------
# maru.ico
# ---------------------------------------------------------------------------

def ring_coverage(size, r_out, r_in, x, y, sub=8):
    """Fraction of pixel (x, y) inside the ring, by supersampling."""
    c = size / 2.0
    hit = 0
    for sy in range(sub):
        for sx in range(sub):
            px = x + (sx + 0.5) / sub - c
            py = y + (sy + 0.5) / sub - c
            # pen circle: slightly wider at the lower left, as if drawn
            # with one confident stroke
            ang = math.atan2(py, px)
            thick = (r_out - r_in) * (1.0 + 0.18 * math.cos(ang - 2.4))
            d = math.hypot(px, py)
            if r_out - thick <= d <= r_out:
                hit += 1
    return hit / (sub * sub)


def ring_pixels(size, r_out, r_in, levels):
    """Rows of palette indices (0 = transparent) and the opacity mask.

    Opaque pixels get index 1..levels, 1 the lightest edge red and
    `levels` the full pen red, chosen by how much of the pixel the ring
    covers.  Pixels covered less than 40 % stay transparent.
    """
    idx = [[0] * size for _ in range(size)]
    opaque = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            cov = ring_coverage(size, r_out, r_in, x, y)
            if cov >= 0.4:
                opaque[y][x] = True
                k = 1 + int(round((cov - 0.4) / 0.6 * (levels - 1)))
                idx[y][x] = max(1, min(levels, k))
    return idx, opaque


def red_ramp(levels):
    """`levels` reds from a lighter edge tone to the full pen colour."""
    edge = (236, 92, 82)
    full = (212, 16, 24)
    out = []
    for i in range(levels):
        f = i / (levels - 1) if levels > 1 else 1.0
        out.append(tuple(round(edge[c] + (full[c] - edge[c]) * f)
                         for c in range(3)))
    return out


def bmp_entry(size, bpp, idx, opaque, palette):
    """One BMP-in-ICO image: header with doubled height, palette, XOR, AND."""
    ncolors = 1 << bpp
    pal = list(palette) + [(0, 0, 0)] * (ncolors - len(palette))

    xor_stride = ((size * bpp + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    andm = bytearray()
    for y in range(size - 1, -1, -1):          # bottom-up rows
        row = bytearray(xor_stride)
        if bpp == 8:
            for x in range(size):
                row[x] = idx[y][x]
        elif bpp == 4:
            for x in range(size):
                if x % 2 == 0:
                    row[x // 2] |= idx[y][x] << 4
                else:
                    row[x // 2] |= idx[y][x]
        else:
            raise ValueError(bpp)
        xor += row
        mrow = bytearray(and_stride)
        for x in range(size):
            if not opaque[y][x]:                # 1 = keep the screen
                mrow[x // 8] |= 0x80 >> (x % 8)
        andm += mrow

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0,
                         len(xor) + len(andm), 0, 0, ncolors, 0)
    pal_bytes = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in pal)
    return header + pal_bytes + bytes(xor) + bytes(andm)


def make_icon(path):
    # (size, bits per pixel, outer radius, inner radius, red levels)
    layouts = [
        (32, 4, 14.6, 11.0, 6),
        (16, 4, 7.4, 5.2, 6),
        (32, 8, 14.6, 11.0, 24),
    ]
    images = []
    for size, bpp, r_out, r_in, levels in layouts:
        idx, opaque = ring_pixels(size, r_out, r_in, levels)
        palette = [(0, 0, 0)] + red_ramp(levels)
        images.append((size, bpp, bmp_entry(size, bpp, idx, opaque, palette)))

    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, bpp, data in images:
        colour_count = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count,
                           0, 1, bpp, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def write_png_rgba(path, rows):
    """A plain RGBA PNG from rows of (r, g, b, a) tuples."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)                           # no filter
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def make_icon_2x(path):
    # The 256-colour 32 x 32 image of make_icon at twice the size.
    size, r_out, r_in, levels = 64, 29.2, 22.0, 24
    idx, opaque = ring_pixels(size, r_out, r_in, levels)
    palette = [(0, 0, 0)] + red_ramp(levels)
    rows = [[palette[idx[y][x]] + (255,) if opaque[y][x] else (0, 0, 0, 0)
             for x in range(size)] for y in range(size)]
    write_png_rgba(path, rows)


# ---------------------------------------------------------------------------
# Zikan.wav
# ---------------------------------------------------------------------------

RATE = 44100
DURATION = 2.2               # seconds
PEAK_DBFS = -3.0

# Bell overtones: (frequency ratio, relative amplitude, decay time in s).
# The slightly stretched ratios give the bright, metallic "kin" colour.
OVERTONES = [
    (0.50, 0.20, 1.30),      # hum
    (1.00, 1.00, 0.95),      # strike note
    (2.00, 0.42, 0.55),
    (2.76, 0.22, 0.35),
    (4.07, 0.10, 0.20),
    (5.40, 0.05, 0.12),
]

# "kin" (high) then "kon" (a major third lower)
STRIKES = [
    (0.00, 880.00, 1.00),    # start s, fundamental Hz, loudness
    (0.42, 698.46, 0.95),
]


def make_chime(path):
    n = int(RATE * DURATION)
    rise = int(0.004 * RATE)     # 4 ms soft mallet, so no click at onsets
    buf = [0.0] * n
    for start, f0, loud in STRIKES:
        s0 = int(start * RATE)
        for ratio, amp, tau in OVERTONES:
            w = 2.0 * math.pi * f0 * ratio / RATE
            k = math.exp(-1.0 / (tau * RATE))
            a = loud * amp
            env = 1.0
            for i in range(s0, n):
                t = i - s0
                g = env
                if t < rise:
                    g *= 0.5 - 0.5 * math.cos(math.pi * t / rise)
                buf[i] += a * g * math.sin(w * t)
                env *= k

    # Fade out over the last 0.25 s so the file ends in silence.
    fade = int(0.25 * RATE)
    for i in range(fade):
        g = 0.5 + 0.5 * math.cos(math.pi * (i + 1) / fade)
        buf[n - fade + i] *= g

    peak = max(abs(v) for v in buf)
    scale = (10.0 ** (PEAK_DBFS / 20.0)) * 32767.0 / peak
    frames = bytearray()
    for v in buf:
        s = int(round(v * scale))
        frames += struct.pack("<h", max(-32768, min(32767, s)))

    with wave.open(path, "wb") as wf:
        wf.setnchannels(1)
        wf.setsampwidth(2)
        wf.setframerate(RATE)
        wf.writeframes(bytes(frames))


def main():
    make_background(os.path.join(OUT, "background.gif"))
    make_icon(os.path.join(OUT, "maru.ico"))
    make_icon_2x(os.path.join(OUT, "maru@2x.png"))
    make_chime(os.path.join(OUT, "Zikan.wav"))
    for name in ("background.gif", "maru.ico", "maru@2x.png", "Zikan.wav"):
        p = os.path.join(OUT, name)
        print("%-15s %7d bytes" % (name, os.path.getsize(p)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
