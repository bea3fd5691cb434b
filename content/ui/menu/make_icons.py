# Draws the menu's small white icons (tinted by the Image colour): sound on, sound off, lock,
# the guest's profile picture, and the city map's pins (a chosen city's pin and the others').
# Run: python3 content/ui/menu/make_icons.py content/ui/menu
import struct, zlib, sys, math
N = 32
def png(path, inside):
    rows = b""
    for y in range(N):
        rows += b"\0"
        for x in range(N):
            a = 255 if inside(x + 0.5, y + 0.5) else 0
            rows += bytes([255, 255, 255, a])
    def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)
def speaker(x, y):
    if 5 <= x <= 11 and 12 <= y <= 20: return True          # box
    if 11 <= x <= 18 and abs(y - 16) <= (x - 11) * 0.85 + 4: return True  # cone
    return False
def waves(x, y):
    r = math.hypot(x - 18, y - 16)
    return x > 20 and (5.5 <= r <= 7.5 or 10 <= r <= 12) and abs(y - 16) < r * 0.8
def cross(x, y):
    return 20 <= x <= 29 and 11 <= y <= 21 and (abs((x - 20) - (y - 11)) < 1.6 or abs((x - 20) - (21 - y)) < 1.6)
def lock(x, y):
    if 7 <= x <= 25 and 14 <= y <= 28 and not (15 <= x <= 17 and 18 <= y <= 24): return True
    r = math.hypot(x - 16, y - 14)
    return y <= 14 and 6 <= r <= 9
def guest(x, y):
    if math.hypot(x - 16, y - 11) <= 6: return True       # head
    return y >= 19 and math.hypot((x - 16) / 11, (y - 30) / 11) <= 1  # shoulders
def pin_on(x, y):
    r = math.hypot(x - 16, y - 16)
    return r <= 5 or 9 <= r <= 14
def pin_off(x, y):
    return 9 <= math.hypot(x - 16, y - 16) <= 12
out = sys.argv[1]
png(out + "/sound_on.png", lambda x, y: speaker(x, y) or waves(x, y))
png(out + "/sound_off.png", lambda x, y: speaker(x, y) or cross(x, y))
png(out + "/lock.png", lock)
png(out + "/guest.png", guest)
png(out + "/pin_on.png", pin_on)
png(out + "/pin_off.png", pin_off)
