"""HUD and menu art: touch joystick, round action buttons (normal / pressed / disabled),
bars, a 9-slice panel and button, level tiles and small icons.
"""
import math

from items import coin, elixir, star_points
from palette import OUTLINE, STEEL, STONE, EMBER, YELLOW, RED, WOOD, BLUE, WHITE, BONE
from pixel import Canvas, with_alpha, mix


def grey(c, dim=0.55, alpha=0.7):
    """Desaturated, dimmed copy for disabled controls."""
    def f(col):
        lum = int((col[0] * 0.3 + col[1] * 0.59 + col[2] * 0.11) * dim)
        return (lum, lum, int(lum * 1.08) if lum < 236 else lum, int(col[3] * alpha))
    return c.map_colours(f)


def darker(c, k=0.7):
    return c.map_colours(lambda col: (int(col[0] * k), int(col[1] * k), int(col[2] * k), col[3]))


# ----- icons (drawn small, outlined) ------------------------------------------------------
def icon_sword(size=16):
    c = Canvas(size, size)
    c.line(4, 11, 12, 3, STEEL[4], 2)
    c.line(5, 11, 13, 3, STEEL[2])
    c.line(4, 10, 11, 3, STEEL[5])
    c.line(2, 9, 6, 13, YELLOW[3], 1)
    c.line(3, 9, 6, 12, YELLOW[2], 1)
    c.line(3, 12, 1, 14, WOOD[3], 2)
    c.set(0, 15, EMBER[3])
    return c.outlined(OUTLINE)


def icon_up(size=16):
    c = Canvas(size, size)
    c.polygon([(8, 1), (14.5, 8.5), (10.5, 8.5), (10.5, 14.5), (5.5, 14.5), (5.5, 8.5), (1.5, 8.5)],
              BONE[4])
    c.line(8, 2, 3, 7, WHITE)
    c.vline(10, 9, 14, BONE[2])
    return c.outlined(OUTLINE)


def icon_bow(size=16):
    c = Canvas(size, size)
    pts = [(4 + round(4 * math.sin(math.pi * i / 14.0)), 1 + i) for i in range(15)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], WOOD[3])
    for a, b in zip(pts, pts[1:]):
        c.line(a[0] + 1, a[1], b[0] + 1, b[1], WOOD[4])
    c.line(4, 1, 4, 15, with_alpha(WHITE, 220))
    c.hline(3, 13, 8, WOOD[4])
    c.set(14, 8, STEEL[5])
    c.set(13, 7, STEEL[3])
    c.set(13, 9, STEEL[3])
    c.set(2, 7, RED[3])
    c.set(2, 9, RED[3])
    return c.outlined(OUTLINE)


def icon_pause(size=16):
    c = Canvas(size, size)
    for x in (4, 9):
        c.rect(x, 3, 3, 10, BONE[4])
        c.vline(x, 3, 12, WHITE)
    return c.outlined(OUTLINE)


def icon_full_screen(size=16):
    """Four corners pushed out to the screen's edges."""
    c = Canvas(size, size)
    for cx, cy, dx, dy in ((2, 2, 1, 1), (13, 2, -1, 1), (2, 13, 1, -1), (13, 13, -1, -1)):
        for k in range(5):
            c.set(cx + dx * k, cy, BONE[4])
            c.set(cx, cy + dy * k, BONE[4])
        c.set(cx, cy, WHITE)
    return c.outlined(OUTLINE)


def icon_elixir(colour):
    return elixir(colour, (14, 17))


def icon_star(full):
    c = Canvas(12, 12)
    if full:
        c.polygon(star_points(6, 6.4, 5.4, 2.3), YELLOW[3])
        c.polygon(star_points(6, 6.4, 3.2, 1.3), YELLOW[4])
        c.set(5, 4, WHITE)
    else:
        c.polygon(star_points(6, 6.4, 5.4, 2.3), with_alpha(STONE[2], 200))
        c.polygon(star_points(6, 6.4, 3.2, 1.3), with_alpha(STONE[1], 200))
    return c.outlined(OUTLINE)


def icon_arrow():
    c = Canvas(12, 12)
    c.line(2, 9, 9, 2, WOOD[4])
    c.set(10, 1, STEEL[5])
    c.set(9, 1, STEEL[4])
    c.set(10, 2, STEEL[4])
    c.set(1, 9, RED[3])
    c.set(2, 10, RED[3])
    c.set(1, 10, RED[2])
    return c.outlined(OUTLINE)


def icon_speaker(on):
    c = Canvas(14, 12)
    c.rect(1, 4, 3, 4, BONE[4])
    c.polygon([(3.5, 4), (7.5, 0.5), (7.5, 11.5), (3.5, 8)], BONE[4])
    c.vline(6, 2, 9, BONE[2])
    body = c.outlined(OUTLINE)
    if on:
        for r, a in ((3.5, 255), (6, 200)):
            body.ring(7.5, 6, r - 0.6, r + 0.4, with_alpha(BONE[4], a), -0.9, 0.9)
    else:
        for i in range(4):
            body.set(9 + i, 4 + i, RED[3])
            body.set(12 - i, 4 + i, RED[3])
    return body


def icon_flag():
    c = Canvas(12, 12)
    c.vline(1, 0, 11, WOOD[4])
    for x in range(2, 11):
        wave = 1 if 4 <= x <= 7 else 0
        for y in range(1 + wave, 7 + wave):
            col = EMBER[2] if y < 4 + wave else BLUE[2]
            c.set(x, y, col)
    c.set(4, 3, YELLOW[4])
    return c.outlined(OUTLINE)


def icon_lock():
    c = Canvas(10, 12)
    c.ring(4.5, 4, 2.2, 3.4, STEEL[3], math.pi, 2 * math.pi)
    c.rect(1, 5, 8, 6, YELLOW[2])
    c.hline(1, 8, 5, YELLOW[4])
    c.rect(4, 7, 2, 2, WOOD[1])
    return c.outlined(OUTLINE)


# ----- controls --------------------------------------------------------------------------
def round_button(icon, state, size=32):
    """Round HUD button; pressed sinks and darkens, disabled is grey and faint."""
    c = Canvas(size, size)
    m = (size - 1) / 2.0
    r = size / 2.0 - 1
    face = STEEL[1] if state != 'pressed' else STEEL[0]
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - m, y - m)
            if d <= r:
                if d > r - 2.2:
                    # Bevelled rim, lit from the top left.
                    lit = (x - m) + (y - m) < 0
                    col = (STEEL[3] if lit else STEEL[2]) if state != 'pressed' else STEEL[1]
                    if state != 'pressed' and d > r - 1.2 and lit:
                        col = EMBER[3]
                else:
                    col = face
                    if state == 'normal' and y < m - r * 0.35 and d < r - 3:
                        col = mix(face, STEEL[2], 0.5)
                c.set(x, y, with_alpha(col, 215))
    c = c.outlined(with_alpha(OUTLINE, 230))
    if state == 'pressed':
        icon = darker(icon, 0.75)
    ix = (size - icon.w) // 2
    iy = (size - icon.h) // 2 + (1 if state == 'pressed' else 0)
    c.blit(icon, ix, iy)
    if state == 'disabled':
        c = grey(c)
    return c


def joystick_base(size=48):
    c = Canvas(size, size)
    m = (size - 1) / 2.0
    r = size / 2.0 - 1
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - m, y - m)
            if d <= r:
                if d > r - 3:
                    col = with_alpha(STEEL[3], 150) if d > r - 1.5 else with_alpha(STEEL[2], 140)
                else:
                    col = with_alpha(STEEL[0], 70)
                c.set(x, y, col)
    # Direction notches.
    for ang in range(0, 360, 90):
        a = math.radians(ang)
        for k in range(3):
            px = m + math.cos(a) * (r - 6 - k)
            py = m + math.sin(a) * (r - 6 - k)
            w = 2 - k
            for j in range(-w, w + 1):
                c.set(round(px - math.sin(a) * j), round(py + math.cos(a) * j), with_alpha(STEEL[4], 150))
    return c


def joystick_knob(size=24):
    c = Canvas(size, size)
    m = (size - 1) / 2.0
    r = size / 2.0 - 1
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - m, y - m)
            if d <= r:
                lit = math.hypot(x - (m - 3), y - (m - 3))
                col = STEEL[4] if lit < 4 else (STEEL[3] if lit < 8 else STEEL[2])
                if d > r - 1.5:
                    col = STEEL[1]
                c.set(x, y, with_alpha(col, 225))
    c.disc(m, m, 3, with_alpha(EMBER[3], 230))
    c.set(int(m) - 1, int(m) - 1, EMBER[5])
    return c.outlined(with_alpha(OUTLINE, 230))


def bar_frame(w, h):
    """Small bar frame: a dark outline around a dark well; the fill sits 1px inside."""
    c = Canvas(w, h)
    c.rect(1, 1, w - 2, h - 2, with_alpha(STONE[0], 200))
    c.frame_rect(0, 0, w, h, OUTLINE)
    return c


def bar_fill(w, h, colour):
    c = Canvas(w, h)
    dark, mid, light = colour
    for x in range(w):
        for y in range(h):
            col = mid
            if y == 0:
                col = light
            elif y == h - 1:
                col = dark
            c.set(x, y, col)
    return c


def health_bar():
    """A 68x12 frame with a heart gem at the left; the fill is 54x6 at (12, 3)."""
    w, h = 68, 12
    c = Canvas(w, h)
    c.rect(8, 1, w - 9, h - 2, STEEL[2])
    c.hline(8, w - 2, 1, STEEL[4])
    c.hline(8, w - 2, h - 2, STEEL[1])
    c.rect(11, 2, w - 13, h - 4, STONE[0])
    for x in range(10, w - 2, 8):
        c.set(x, 1, STEEL[5])
    c = c.outlined(OUTLINE)
    gem = Canvas(w, h)
    gem.disc(5.5, 5.5, 4.9, STEEL[3])
    gem.disc(5.5, 5.5, 3.3, RED[2])
    gem.disc(4.8, 4.8, 1.8, RED[4])
    gem.set(4, 4, WHITE)
    c.blit(gem.outlined(OUTLINE), 0, 0)
    return c, (12, 3, 54, 6)


def panel(size=48, border=12):
    """Wooden frame with iron corners around a dark slate field; 9-slice with 12px borders."""
    c = Canvas(size, size)
    c.rect(0, 0, size, size, WOOD[2])
    for y in range(size):
        for x in range(size):
            in_border = x < border or y < border or x >= size - border or y >= size - border
            if not in_border:
                continue
            vertical = (x < border or x >= size - border) and border <= y < size - border
            grain = (x if not vertical else y) % 7 == 3
            col = WOOD[3] if not grain else WOOD[2]
            if (y if not vertical else x) % 6 == 0:
                col = WOOD[1]
            c.put(x, y, col)
    for i in range(size):
        c.put(i, 0, OUTLINE)
        c.put(i, size - 1, OUTLINE)
        c.put(0, i, OUTLINE)
        c.put(size - 1, i, OUTLINE)
        c.put(i, 1, WOOD[4])
        c.put(1, i, WOOD[4])
        c.put(i, size - 2, WOOD[1])
        c.put(size - 2, i, WOOD[1])
    # Inner bevel and field.
    b = border
    for i in range(b - 2, size - b + 2):
        c.put(i, b - 2, WOOD[1])
        c.put(b - 2, i, WOOD[1])
        c.put(i, size - b + 1, WOOD[4])
        c.put(size - b + 1, i, WOOD[4])
        c.put(i, b - 1, OUTLINE)
        c.put(b - 1, i, OUTLINE)
        c.put(i, size - b, OUTLINE)
        c.put(size - b, i, OUTLINE)
    c.rect(b, b, size - 2 * b, size - 2 * b, with_alpha(mix(STEEL[0], STONE[0], 0.5), 240))
    # Iron corner plates with rivets.
    for cx, cy in ((2, 2), (size - 10, 2), (2, size - 10), (size - 10, size - 10)):
        c.rect(cx, cy, 8, 8, STEEL[2])
        c.hline(cx, cx + 7, cy, STEEL[4])
        c.vline(cx, cy, cy + 7, STEEL[3])
        c.hline(cx, cx + 7, cy + 7, STEEL[0])
        c.vline(cx + 7, cy, cy + 7, STEEL[0])
        c.rect(cx + 3, cy + 3, 2, 2, STEEL[5])
        c.set(cx + 4, cy + 4, STEEL[1])
    return c


def text_button(state, w=48, h=16):
    """Generic menu button background, 9-slice with 4px borders."""
    c = Canvas(w, h)
    top = {'normal': EMBER[3], 'pressed': EMBER[1], 'disabled': STONE[3]}[state]
    face = {'normal': EMBER[2], 'pressed': EMBER[1], 'disabled': STONE[2]}[state]
    low = {'normal': EMBER[1], 'pressed': EMBER[0], 'disabled': STONE[1]}[state]
    c.rect(1, 1, w - 2, h - 2, face)
    shift = 1 if state == 'pressed' else 0
    c.hline(2, w - 3, 1 + shift, top)
    c.hline(2, w - 3, 2 + shift, mix(top, face, 0.5))
    c.hline(1, w - 2, h - 2, low)
    c.hline(1, w - 2, h - 3, low if state == 'pressed' else mix(low, face, 0.5))
    c.frame_rect(0, 0, w, h, OUTLINE)
    for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        c.put(x, y, OUTLINE)
    if state == 'normal':
        c.put(3, 3, EMBER[5])
    return c


def level_tile(unlocked, size=24):
    c = Canvas(size, size)
    face = STEEL[2] if unlocked else STONE[2]
    c.rect(1, 1, size - 2, size - 2, face)
    c.hline(1, size - 2, 1, STEEL[4] if unlocked else STONE[3])
    c.vline(1, 1, size - 2, STEEL[3] if unlocked else STONE[3])
    c.hline(1, size - 2, size - 2, STEEL[0] if unlocked else STONE[1])
    c.vline(size - 2, 1, size - 2, STEEL[0] if unlocked else STONE[1])
    c.rect(4, 4, size - 8, size - 8, STEEL[1] if unlocked else STONE[1])
    c.frame_rect(0, 0, size, size, OUTLINE)
    if unlocked:
        c.frame_rect(3, 3, size - 6, size - 6, EMBER[2])
        c.set(3, 3, EMBER[4])
    else:
        lock = icon_lock()
        c.blit(lock, (size - lock.w) // 2, (size - lock.h) // 2)
    return c


def focus_ring(size=16, border=4):
    """The gold frame around the button that keys and pads have chosen; 9-slice, open inside."""
    c = Canvas(size, size)
    c.frame_rect(0, 0, size, size, OUTLINE)
    c.frame_rect(1, 1, size - 2, size - 2, EMBER[4])
    c.frame_rect(2, 2, size - 4, size - 4, EMBER[2])
    c.frame_rect(border - 1, border - 1, size - 2 * border + 2, size - 2 * border + 2, OUTLINE)
    return c


def build(sheet):
    icons = [('attack', icon_sword()), ('jump', icon_up()), ('bow', icon_bow()),
             ('elixir_red', icon_elixir('red')), ('elixir_green', icon_elixir('green')),
             ('pause', icon_pause()), ('full_screen', icon_full_screen())]
    sheet.add('ui_joystick_base', joystick_base(), new_row=True)
    sheet.add('ui_joystick_knob', joystick_knob())
    sheet.add('ui_panel', panel(), border=[12, 12, 12, 12])
    for state in ('normal', 'pressed', 'disabled'):
        sheet.add('ui_button_%s' % state, text_button(state), border=[4, 4, 4, 4])
    for name, icon in icons:
        for state in ('normal', 'pressed', 'disabled'):
            suffix = '' if state == 'normal' else '_' + state
            sheet.add('ui_btn_%s%s' % (name, suffix), round_button(icon, state),
                      new_row=(state == 'normal' and name in ('attack', 'elixir_red')))
    frame, inner = health_bar()
    sheet.add('ui_healthbar_frame', frame, new_row=True, inner=list(inner))
    sheet.add('ui_healthbar_fill', bar_fill(inner[2], inner[3], (RED[1], RED[3], RED[4])))
    sheet.add('ui_enemybar_frame', bar_frame(18, 4), inner=[1, 1, 16, 2])
    sheet.add('ui_enemybar_fill', bar_fill(16, 2, (RED[2], RED[3], RED[4])))
    sheet.add('ui_level_locked', level_tile(False), new_row=True)
    sheet.add('ui_level_unlocked', level_tile(True))
    sheet.add('ui_star_empty', icon_star(False))
    sheet.add('ui_star_full', icon_star(True))
    sheet.add('ui_icon_coin', coin(0))
    sheet.add('ui_icon_arrow', icon_arrow())
    for colour in ('red', 'green', 'blue', 'yellow'):
        sheet.add('ui_icon_elixir_%s' % colour, elixir(colour, (8, 11)))
    sheet.add('ui_icon_speaker_on', icon_speaker(True))
    sheet.add('ui_icon_speaker_off', icon_speaker(False))
    sheet.add('ui_icon_flag', icon_flag())
    sheet.add('ui_icon_lock', icon_lock())
    sheet.add('ui_focus_ring', focus_ring(), border=[4, 4, 4, 4])
