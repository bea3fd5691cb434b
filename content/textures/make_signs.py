# Draws the face of the city's speed-limit sign: a white plate with a black rim, "SPEED LIMIT"
# over the limit the road rules fine above (100 km/h), and "KM/H" under it.
# The rows are stored bottom first: a box face shows a picture's first row at its foot.
# Run: python3 content/textures/make_signs.py content/textures
import struct, zlib, sys
W, H = 96, 120
FONT = {  # 5 x 7 glyphs, a row a string
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    " ": ["00000"] * 7,
}
ink = [[False] * W for _ in range(H)]
def text(s, top, scale):
    width = (len(s) * 6 - 1) * scale
    left = (W - width) // 2
    for i, ch in enumerate(s):
        for r, row in enumerate(FONT[ch]):
            for c, bit in enumerate(row):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            ink[top + r * scale + dy][left + (i * 6 + c) * scale + dx] = True
text("SPEED", 10, 2)
text("LIMIT", 28, 2)
text("100", 50, 5)
text("KM/H", 95, 2)
def pixel(x, y):
    rim = x < 5 or y < 5 or x >= W - 5 or y >= H - 5
    return (20, 20, 20) if rim or ink[y][x] else (245, 245, 240)
rows = b""
for y in reversed(range(H)):
    rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(W))
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open(sys.argv[1] + "/speed_limit_100.png", "wb").write(data)
