"""Tiny pixel-art toolkit: an RGBA canvas, drawing helpers, PNG I/O and an atlas packer.

Standard library only, so anyone can regenerate the art without installing anything.
Colours are (r, g, b, a) tuples with 0..255 channels; None means "transparent".
"""
import json
import math
import os
import struct
import zlib


def rgb(hex_code, alpha=255):
    """'#rrggbb' -> (r, g, b, a)."""
    h = hex_code.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


def mix(a, b, t):
    """Linear blend of two colours, t=0 gives a."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def over(dst, src):
    """Porter-Duff 'source over' of two straight-alpha colours."""
    if src is None or src[3] == 0:
        return dst
    if dst is None or dst[3] == 0 or src[3] == 255:
        return src
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    out = [int(round((src[i] * sa + dst[i] * da * (1 - sa)) / oa)) for i in range(3)]
    return (out[0], out[1], out[2], int(round(oa * 255)))


class Canvas:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.px = [None] * (w * h)

    # ----- pixels -------------------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        if not self.inside(x, y):
            return None
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        """Write a pixel; semi-transparent colours blend over what is there."""
        x = int(x)
        y = int(y)
        if not self.inside(x, y) or c is None:
            return
        i = y * self.w + x
        self.px[i] = c if c[3] == 255 else over(self.px[i], c)

    def put(self, x, y, c):
        """Write a pixel exactly (no blending); None clears it."""
        x = int(x)
        y = int(y)
        if self.inside(x, y):
            self.px[y * self.w + x] = c

    def opaque(self, x, y):
        c = self.get(x, y)
        return c is not None and c[3] > 0

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    # ----- shapes -------------------------------------------------------------
    def rect(self, x, y, w, h, c):
        for yy in range(int(y), int(y + h)):
            for xx in range(int(x), int(x + w)):
                self.set(xx, yy, c)

    def frame_rect(self, x, y, w, h, c):
        for xx in range(x, x + w):
            self.set(xx, y, c)
            self.set(xx, y + h - 1, c)
        for yy in range(y, y + h):
            self.set(x, yy, c)
            self.set(x + w - 1, yy, c)

    def hline(self, x0, x1, y, c):
        for x in range(int(min(x0, x1)), int(max(x0, x1)) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(int(min(y0, y1)), int(max(y0, y1)) + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        """Bresenham line; width>1 stamps a small square brush."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx = abs(x1 - x0)
        dy = -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self._brush(x0, y0, c, width)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def _brush(self, x, y, c, width):
        if width <= 1:
            self.put_or_set(x, y, c)
            return
        lo = -(width // 2)
        for oy in range(lo, lo + width):
            for ox in range(lo, lo + width):
                self.put_or_set(x + ox, y + oy, c)

    def put_or_set(self, x, y, c):
        # Lines of semi-transparent colour must not darken where they cross themselves.
        if c is not None and c[3] < 255:
            if self.get(x, y) == c:
                return
        self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        """Filled circle centred on a pixel centre (cx, cy may be .5 for even sizes)."""
        for y in range(int(math.floor(cy - r)), int(math.ceil(cy + r)) + 1):
            for x in range(int(math.floor(cx - r)), int(math.ceil(cx + r)) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.25:
                    self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                if ((x - cx) / max(rx, 0.01)) ** 2 + ((y - cy) / max(ry, 0.01)) ** 2 <= 1.0 + 0.08:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c, a0=None, a1=None):
        """Annulus between radii r0..r1, optionally limited to angles a0..a1 (radians)."""
        for y in range(int(math.floor(cy - r1)), int(math.ceil(cy + r1)) + 1):
            for x in range(int(math.floor(cx - r1)), int(math.ceil(cx + r1)) + 1):
                d = math.hypot(x - cx, y - cy)
                if r0 <= d <= r1 and (a0 is None or angle_between(math.atan2(y - cy, x - cx), a0, a1)):
                    self.set(x, y, c)

    def polygon(self, pts, c):
        """Even-odd scanline fill sampled at pixel centres."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, c)

    # ----- templates ----------------------------------------------------------
    def stamp(self, x, y, rows, pal, flip=False):
        """Draw an ASCII template: each character is looked up in pal ('.'/' ' = skip)."""
        width = max(len(r) for r in rows)
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in '. ':
                    continue
                xi = (width - 1 - i) if flip else i
                self.set(x + xi, y + j, pal[ch])

    def blit(self, src, x, y, flip=False):
        for j in range(src.h):
            for i in range(src.w):
                c = src.px[j * src.w + i]
                if c is not None:
                    self.set(x + (src.w - 1 - i if flip else i), y + j, c)

    # ----- whole-image operations ---------------------------------------------
    def outlined(self, c, diagonal=False, min_alpha=1):
        """Copy with a 1px outline of colour c around every opaque pixel."""
        out = self.copy()
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.opaque(x, y):
                    continue
                for dx, dy in nb:
                    n = self.get(x + dx, y + dy)
                    if n is not None and n[3] >= min_alpha:
                        out.px[y * self.w + x] = c
                        break
        return out

    def flipped(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                out.px[y * self.w + x] = self.px[y * self.w + (self.w - 1 - x)]
        return out

    def rotated90(self, clockwise=True):
        out = Canvas(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                c = self.px[y * self.w + x]
                if clockwise:
                    out.px[x * out.w + (self.h - 1 - y)] = c
                else:
                    out.px[(self.w - 1 - x) * out.w + y] = c
        return out

    def map_colours(self, fn):
        out = self.copy()
        out.px = [None if c is None else fn(c) for c in self.px]
        return out

    def crop(self, x, y, w, h):
        out = Canvas(w, h)
        for j in range(h):
            for i in range(w):
                out.px[j * w + i] = self.get(x + i, y + j)
        return out

    def scaled(self, k):
        out = Canvas(self.w * k, self.h * k)
        for y in range(out.h):
            row = (y // k) * self.w
            for x in range(out.w):
                out.px[y * out.w + x] = self.px[row + x // k]
        return out

    def bbox(self):
        xs = [i % self.w for i, c in enumerate(self.px) if c is not None and c[3] > 0]
        ys = [i // self.w for i, c in enumerate(self.px) if c is not None and c[3] > 0]
        if not xs:
            return (0, 0, 0, 0)
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def angle_between(a, a0, a1):
    """True when angle a (radians) lies on the arc swept from a0 to a1, with a0 <= a1."""
    span = a1 - a0
    if span >= 2 * math.pi:
        return True
    return (a - a0) % (2 * math.pi) <= span


# ----- PNG --------------------------------------------------------------------
def _chunk(tag, data):
    body = tag + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


def write_png(path, canvas):
    raw = bytearray()
    for y in range(canvas.h):
        raw.append(0)
        for x in range(canvas.w):
            c = canvas.px[y * canvas.w + x]
            if c is None or c[3] == 0:
                raw += b'\x00\x00\x00\x00'
            else:
                raw += bytes(c)
    ihdr = struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 6, 0, 0, 0)
    data = b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', ihdr) + \
        _chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + _chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def read_png(path):
    """Reads the 8-bit RGBA / RGB PNGs this toolkit writes (all filter types)."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s is not a PNG file' % path)
    pos = 8
    idat = b''
    w = h = 0
    channels = 4
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError('%s: only 8-bit RGB/RGBA is supported' % path)
            channels = 4 if ctype == 6 else 3
        elif tag == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * channels
    canvas = Canvas(w, h)
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        ftype = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        for x in range(w):
            q = x * channels
            alpha = line[q + 3] if channels == 4 else 255
            if alpha:
                canvas.px[y * w + x] = (line[q], line[q + 1], line[q + 2], alpha)
        prev = line
    return canvas


# ----- atlas ------------------------------------------------------------------
class Sheet:
    """Collects named frames and packs them into one PNG with a JSON atlas beside it.

    Frames are packed in shelves in the order they were added, so the sheet reads like a
    storyboard: one animation per shelf where it fits.
    """

    def __init__(self, name, pixels_per_unit=16, max_width=512, padding=2):
        self.name = name
        self.ppu = pixels_per_unit
        self.max_width = max_width
        self.padding = padding
        self.frames = []  # (name, canvas, pivot, extra, new_row)

    def add(self, name, canvas, pivot=(0.5, 0.5), new_row=False, **extra):
        if any(f[0] == name for f in self.frames):
            raise ValueError('duplicate frame name %s' % name)
        self.frames.append((name, canvas, pivot, extra, new_row))

    def layout(self):
        pad = self.padding
        x = y = 0
        shelf_h = 0
        placed = []
        width = 0
        for name, canvas, pivot, extra, new_row in self.frames:
            if x > 0 and (new_row or x + canvas.w > self.max_width):
                x = 0
                y += shelf_h + pad
                shelf_h = 0
            placed.append((name, canvas, pivot, extra, x, y))
            x += canvas.w + pad
            width = max(width, x - pad)
            shelf_h = max(shelf_h, canvas.h)
        height = y + shelf_h
        return placed, width, height

    def save(self, out_dir):
        placed, width, height = self.layout()
        image = Canvas(width, height)
        frames = {}
        for name, canvas, pivot, extra, x, y in placed:
            image.blit(canvas, x, y)
            entry = {'x': x, 'y': y, 'w': canvas.w, 'h': canvas.h,
                     'pivot': [round(pivot[0], 4), round(pivot[1], 4)]}
            entry.update(extra)
            frames[name] = entry
        png_name = self.name + '.png'
        write_png(os.path.join(out_dir, png_name), image)
        atlas = {'image': png_name, 'pixelsPerUnit': self.ppu, 'frames': frames}
        with open(os.path.join(out_dir, self.name + '.json'), 'w') as f:
            f.write(format_atlas(atlas))
        return image


def format_atlas(atlas):
    """JSON with one frame per line: compact yet easy to diff."""
    lines = ['{', '  "image": %s,' % json.dumps(atlas['image']),
             '  "pixelsPerUnit": %d,' % atlas['pixelsPerUnit'], '  "frames": {']
    items = list(atlas['frames'].items())
    for i, (name, entry) in enumerate(items):
        comma = ',' if i + 1 < len(items) else ''
        lines.append('    %s: %s%s' % (json.dumps(name), json.dumps(entry), comma))
    lines += ['  }', '}', '']
    return '\n'.join(lines)


def hash01(x, y, seed=0):
    """Deterministic value noise in [0, 1) for integer coordinates (same on every Python)."""
    h = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    h ^= h >> 16
    return (h & 0xffffff) / float(0x1000000)


class Rng:
    """A small xorshift generator so scattered details are identical on every machine."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xffffffff or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xffffffff
        x ^= x >> 17
        x ^= (x << 5) & 0xffffffff
        self.state = x
        return x / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def int(self, a, b):
        """Integer in [a, b] inclusive."""
        return a + int(self.next() * (b - a + 1))

    def choice(self, seq):
        return seq[int(self.next() * len(seq))]
