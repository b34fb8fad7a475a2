"""Shared helpers for drawing posed characters from simple parts.

A character is composed back-to-front from parts drawn on their own layers; parts that
overlap the body (a near arm over the chest) get a dark seam so they stay readable, and the
finished figure gets one outline around its whole silhouette.
"""
import math

from pixel import Canvas
from palette import OUTLINE


class Figure:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.body = Canvas(w, h)

    def layer(self):
        return Canvas(self.w, self.h)

    def add(self, part, seam=None):
        """Composite a part; with a seam colour, a 1px edge is drawn where it covers the body."""
        if seam is not None:
            edge = part.outlined(seam)
            for i, c in enumerate(edge.px):
                if c is not None and part.px[i] is None and self.body.px[i] is not None:
                    self.body.px[i] = c
        self.body.blit(part, 0, 0)

    def finish(self, outline=OUTLINE):
        return self.body.outlined(outline)


def limb(c, points, colour, width=2):
    """A jointed limb through the given points, `width` pixels thick."""
    for a, b in zip(points, points[1:]):
        c.line(a[0], a[1], b[0], b[1], colour, width)


def blade(c, hand, angle_deg, length, colours):
    """A 2px straight blade from the hand along the angle (0 = right, -90 = up).

    colours: (edge_light, body, edge_dark). Returns the tip point.
    """
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    tip = (hand[0] + dx * length, hand[1] + dy * length)
    px, py = -dy, dx  # one pixel across the blade
    c.line(hand[0] + px, hand[1] + py, tip[0] + px * 0.5, tip[1] + py * 0.5, colours[2])
    c.line(hand[0] + px, hand[1] + py, tip[0] - dx, tip[1] - dy, colours[1])
    c.line(hand[0], hand[1], tip[0], tip[1], colours[0])
    return tip


def point_along(p, angle_deg, dist):
    a = math.radians(angle_deg)
    return (p[0] + math.cos(a) * dist, p[1] + math.sin(a) * dist)


def swoosh(c, centre, r_in, r_out, a0_deg, a1_deg, inner, outer, edge):
    """A slash arc: a crescent that thickens toward the blade's current position.

    Bands run edge (rim) -> outer -> inner; the tail where the swing began fades out.
    """
    a0 = math.radians(a0_deg)
    a1 = math.radians(a1_deg)
    cx, cy = centre
    span = a1 - a0
    for y in range(int(cy - r_out - 1), int(cy + r_out + 2)):
        for x in range(int(cx - r_out - 1), int(cx + r_out + 2)):
            d = math.hypot(x - cx, y - cy)
            if d > r_out - 0.3:
                continue
            t = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
            if t > span:
                continue
            along = t / span  # 0 where the swing began, 1 at the blade
            thickness = 1.5 + (r_out - r_in) * along ** 1.5
            depth = r_out - d
            if depth > thickness:
                continue
            if depth < 1.2:
                col = edge
            elif depth < thickness * 0.55:
                col = outer
            else:
                col = inner
            fade = min(1.0, 0.25 + along * 1.6)
            c.set(x, y, (col[0], col[1], col[2], int(col[3] * fade)))
