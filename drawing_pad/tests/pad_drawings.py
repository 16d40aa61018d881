"""Hand-placed drawings of a few characters for the pad's tests, demo and
benchmark: strokes in drawing order, each a list of points given as fractions
(0 to 1) of the pad's width and height."""


def box(x0, y0, x1, y1):
    """口: left side, top and right side in one stroke, bottom."""
    return [[(x0, y0), (x0, y1)], [(x0, y0), (x1, y0), (x1, y1)], [(x0, y1), (x1, y1)]]


TEN = [[(0.1, 0.5), (0.9, 0.5)], [(0.5, 0.1), (0.5, 0.9)]]  # 十

DAY = box(0.25, 0.1, 0.75, 0.9)  # 日: 口 with its middle bar before the bottom
DAY.insert(2, [(0.25, 0.5), (0.75, 0.5)])

BOOK = [[(0.1, 0.3), (0.9, 0.3)], [(0.5, 0.05), (0.5, 0.95)],  # 本
        [(0.48, 0.32), (0.1, 0.75)], [(0.52, 0.32), (0.9, 0.75)], [(0.3, 0.72), (0.7, 0.72)]]

WORD = ([[(0.2, 0.05), (0.25, 0.12)], [(0.05, 0.2), (0.4, 0.2)],  # 語: 言 then 吾
         [(0.1, 0.33), (0.35, 0.33)], [(0.1, 0.45), (0.35, 0.45)]] + box(0.1, 0.58, 0.35, 0.9) +
        [[(0.5, 0.08), (0.95, 0.08)], [(0.7, 0.08), (0.65, 0.45)],
         [(0.55, 0.25), (0.85, 0.25), (0.85, 0.45)], [(0.48, 0.45), (0.97, 0.45)]] +
        box(0.55, 0.6, 0.9, 0.92))
