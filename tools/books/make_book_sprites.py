#!/usr/bin/env python3
"""Writes the booklet's sprites (assets/Sprites/UI/Books); the build never runs this.

A spread is 64 x 25 cells: the left page's border at column 0, its 30 columns, the spine at
31 and 32, the right page's 30 columns and its border at 63; rows 0 and 24 are the edges. The
templates put the pivot at (32, 11), the book's centre. '#' cells stay transparent, so the
pages drawn under the sprite show through. A page turn has 15 frames: its sheet's edge stands
where the book's clip table reveals the new page.
"""
import os

W, H = 64, 25
CLIP = [32, 30, 29, 28, 26, 22, 18, 0, -18, -22, -25, -27, -28, -29, -31]
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprites", "UI", "Books")


def blank():
    return [["#"] * W for _ in range(H)]


def box(g, c0, c1, double):
    h, v = ("═", "║") if double else ("─", "│")
    tl, tr, bl, br = ("╔", "╗", "╚", "╝") if double else ("┌", "┐", "└", "┘")
    for c in range(c0 + 1, c1):
        g[0][c] = h
        g[H - 1][c] = h
    for r in range(1, H - 1):
        g[r][c0] = v
        g[r][c1] = v
    g[0][c0], g[0][c1], g[H - 1][c0], g[H - 1][c1] = tl, tr, bl, br


def spread(g, left_double, right_double):
    box(g, 0, 31, left_double)
    box(g, 32, 63, right_double)


def sheet_edge(g, clip):
    """The turning sheet: an edge line at the revealed column, curled toward the spine."""
    c = max(1, min(62, 32 + clip))
    if clip == 0:
        for r in range(1, H - 1):
            g[r][32] = "┃"
        g[0][32] = "^"
        return
    for r in range(1, H - 1):
        g[r][c] = "│"
    toward = -1 if clip > 0 else 1
    g[1][c] = "/" if clip > 0 else "\\"
    g[H - 2][c] = "\\" if clip > 0 else "/"
    if 0 < c + toward < W - 1 and abs(clip) > 20:
        g[0][c + toward] = "_"


def text(frames):
    return "\n%%\n".join("\n".join("".join(row) for row in g) for g in frames) + "\n"


def page_turn(left_double, right_double):
    frames = []
    for i, clip in enumerate(CLIP):
        g = blank()
        spread(g, left_double, right_double)
        # The last frame is the sheet lying flat: a turned page shows it until the next turn.
        if i < len(CLIP) - 1:
            sheet_edge(g, clip)
        frames.append(g)
    return frames


def cover_opening():
    frames = []
    # Closed: the cover alone on the right, a double frame with corner studs.
    g = blank()
    box(g, 32, 63, True)
    for r, c in ((2, 35), (2, 60), (22, 35), (22, 60)):
        g[r][c] = "*"
    frames.append(g)
    # The cover lifts off the title page and swings over the spine.
    for edge in (56, 48, 40, 34):
        g = blank()
        box(g, 32, 63, False)
        for r in range(1, H - 1):
            g[r][edge] = "║"
        g[0][edge] = "╦"
        g[H - 1][edge] = "╩"
        frames.append(g)
    g = blank()
    box(g, 32, 63, False)
    for r in range(0, H):
        g[r][32] = "┃"
    frames.append(g)
    for edge in (26, 16, 8, 2):
        g = blank()
        box(g, 32, 63, False)
        box(g, edge, 31, True)
        frames.append(g)
    # Open: the inside of the cover on the left, the title page on the right.
    for _ in range(2):
        g = blank()
        spread(g, True, False)
        frames.append(g)
    return frames


def item_frame():
    g = [["#"] * 7 for _ in range(5)]
    for c in range(1, 6):
        g[0][c] = "─"
        g[4][c] = "─"
    for r in range(1, 4):
        g[r][0] = "│"
        g[r][6] = "│"
    g[0][0], g[0][6], g[4][0], g[4][6] = "┌", "┐", "└", "┘"
    return "\n".join("".join(row) for row in g) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "BookOpen": text(cover_opening()),
        # The first sheet turns off the inside of the cover, the last onto the back cover.
        "BookPage1": text(page_turn(True, False)),
        "BookPage2": text(page_turn(False, False)),
        "BookPageLast": text(page_turn(False, False)),
        "BookPageBackCover": text(page_turn(False, True)),
        "ItemFrame": item_frame(),
    }
    for name, body in files.items():
        with open(os.path.join(OUT, name + ".txt"), "w", encoding="utf-8") as f:
            f.write(body)


if __name__ == "__main__":
    main()
