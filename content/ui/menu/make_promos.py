# Draws the exit dialog's promotion pictures: four 256 x 64 banners, a truck on a road under
# a different sky each (city dusk, desert, snow, forest). The exit dialog never shows the last.
# Run: python3 content/ui/menu/make_promos.py content/ui/menu
import struct, zlib, sys
W, H = 256, 64
SCENES = [  # sky top, sky bottom, ground, truck body
    ((40, 46, 92), (232, 120, 70), (52, 56, 64), (242, 160, 7)),
    ((110, 170, 230), (250, 214, 150), (196, 146, 84), (46, 134, 222)),
    ((150, 180, 210), (235, 242, 250), (238, 242, 246), (214, 69, 69)),
    ((90, 150, 110), (190, 220, 160), (70, 110, 60), (255, 213, 74)),
]
def mix(a, b, t): return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))
def pixel(scene, x, y):
    top, bottom, ground, body = scene
    if 44 <= y <= 46 and (x // 12) % 2 == 0: return (250, 250, 250)   # road marking
    if y >= 40: return ground
    if 150 <= x <= 206 and 14 <= y <= 36: return body                # trailer
    if 208 <= x <= 228 and 20 <= y <= 36: return mix(body, (0, 0, 0), 0.3)  # cab
    if 214 <= x <= 226 and 23 <= y <= 29: return (190, 220, 240)     # window
    for cx in (160, 196, 220):                                       # wheels
        if (x - cx) ** 2 + (y - 38) ** 2 <= 16: return (20, 20, 20)
    return mix(top, bottom, y / 40)
def png(path, scene):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(scene, x, y)) + b"\xff" for x in range(W)) for y in range(H))
    def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)
for i, scene in enumerate(SCENES):
    png(f"{sys.argv[1]}/promo_{i}.png", scene)
