#!/usr/bin/env python3
"""Packs PNG renderings into a Windows .ico, or checks one.

    make-icons.py OUT.ico 16.png 24.png ...   write OUT.ico
    make-icons.py --check ICON.ico            parse ICON.ico and compare it with the theme PNGs

Each size goes in twice, as an 8-bit palette DIB and as a 32-bit BGRA DIB, both with an AND
mask: old shells pick the 8-bit image, everything since XP the 32-bit one. ImageMagick reads the
pixels and reduces the colours; the container is written here because ImageMagick's own ICO
writer stores every entry in a single depth.
"""

import struct
import subprocess
import sys
from pathlib import Path

BITMAPINFOHEADER = struct.Struct("<IiiHHIIiiII")
ICONDIR = struct.Struct("<HHH")
ICONDIRENTRY = struct.Struct("<BBBBHHII")
OPAQUE = 128  # alpha at or above which the 8-bit image shows a pixel


def png_size(path):
    data = Path(path).read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"{path}: not a PNG")
    return struct.unpack(">II", data[16:24])


def read_rgba(path):
    width, height = png_size(path)
    raw = subprocess.run(["convert", str(path), "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    if len(raw) != width * height * 4:
        sys.exit(f"{path}: expected {width}x{height} RGBA pixels")
    return width, height, [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def row_stride(bits_per_pixel, width):
    return (bits_per_pixel * width + 31) // 32 * 4


def and_mask(width, height, transparent):
    """1 bit a pixel, set where the screen shows through; rows bottom-up, 32-bit aligned."""
    stride = row_stride(1, width)
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if transparent[y * width + x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def dib_header(width, height, bits, image_size, colours):
    # The height counts the XOR image and the AND mask together.
    return BITMAPINFOHEADER.pack(40, width, 2 * height, 1, bits, 0, image_size, 0, 0, colours, 0)


def dib_32(width, height, pixels):
    transparent = [p[3] == 0 for p in pixels]
    xor = bytearray()
    for y in reversed(range(height)):
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            xor += bytes((b, g, r, a)) if a else bytes(4)
    mask = and_mask(width, height, transparent)
    return dib_header(width, height, 32, len(xor) + len(mask), 0) + bytes(xor) + mask


def quantize(width, height, pixels, transparent):
    """Reduces the shown pixels to at most 255 colours, leaving room for black."""
    shown = bytearray()
    for p, hidden in zip(pixels, transparent):
        shown += bytes(3) if hidden else bytes(p[:3])
    ppm = b"P6 %d %d 255\n" % (width, height) + bytes(shown)
    raw = subprocess.run(["convert", "ppm:-", "+dither", "-colors", "255", "-depth", "8", "rgb:-"],
                         input=ppm, check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def dib_8(width, height, pixels):
    transparent = [p[3] < OPAQUE for p in pixels]
    colours = quantize(width, height, pixels, transparent)
    # Where the mask lets the screen through, the XOR colour must be black or it tints it.
    colours = [(0, 0, 0) if hidden else c for c, hidden in zip(colours, transparent)]
    palette = sorted(set(colours) | {(0, 0, 0)})
    if len(palette) > 256:
        sys.exit(f"{width}x{height}: {len(palette)} colours after quantizing")
    index = {c: i for i, c in enumerate(palette)}
    palette += [(0, 0, 0)] * (256 - len(palette))
    quads = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    stride = row_stride(8, width)
    xor = bytearray()
    for y in reversed(range(height)):
        row = bytes(index[c] for c in colours[y * width:(y + 1) * width])
        xor += row + bytes(stride - width)
    mask = and_mask(width, height, transparent)
    return dib_header(width, height, 8, len(xor) + len(mask), 256) + quads + bytes(xor) + mask


def write_ico(out, pngs):
    images = []
    for png in pngs:
        width, height, pixels = read_rgba(png)
        if not 1 <= width <= 256 or not 1 <= height <= 256:
            sys.exit(f"{png}: {width}x{height} does not fit an icon entry")
        images.append((width, height, 8, dib_8(width, height, pixels)))
        images.append((width, height, 32, dib_32(width, height, pixels)))

    offset = ICONDIR.size + ICONDIRENTRY.size * len(images)
    head = ICONDIR.pack(0, 1, len(images))
    body = b""
    for width, height, bits, dib in images:
        # 0 stands for 256 in the size bytes and for "256 or more" in the colour count.
        head += ICONDIRENTRY.pack(width % 256, height % 256, 0, 0, 1, bits, len(dib),
                                  offset + len(body))
        body += dib
    Path(out).write_bytes(head + body)


def decode_entry(data, entry):
    """Returns (width, height, bits, rgba pixels top-down) of one DIB entry, checking its layout."""
    width_byte, height_byte, colour_count, reserved, planes, bits, size, offset = entry
    width, height = width_byte or 256, height_byte or 256
    dib = data[offset:offset + size]
    if len(dib) != size or reserved != 0 or planes != 1 or colour_count != 0:
        raise ValueError("bad directory entry")
    (hsize, w, h2, dplanes, dbits, compression, image_size, _, _, used,
     _) = BITMAPINFOHEADER.unpack_from(dib)
    if (hsize, w, h2, dplanes, dbits, compression) != (40, width, 2 * height, 1, bits, 0):
        raise ValueError(f"DIB header {hsize, w, h2, dplanes, dbits, compression} "
                         f"disagrees with the entry")
    pos = hsize
    palette = []
    if bits == 8:
        if used not in (0, 256):
            raise ValueError(f"{used} palette entries")
        palette = [tuple(dib[pos + 4 * i:pos + 4 * i + 3][::-1]) for i in range(256)]
        pos += 4 * 256
    elif bits != 32:
        raise ValueError(f"unexpected {bits}-bit entry")
    xor_stride, mask_stride = row_stride(bits, width), row_stride(1, width)
    if image_size != (xor_stride + mask_stride) * height or pos + image_size != size:
        raise ValueError("image size disagrees with the dimensions")
    mask_pos = pos + xor_stride * height
    pixels = [None] * (width * height)
    for row in range(height):
        y = height - 1 - row
        for x in range(width):
            hidden = dib[mask_pos + row * mask_stride + x // 8] & (0x80 >> (x % 8))
            if bits == 8:
                colour = palette[dib[pos + row * xor_stride + x]]
                if hidden and colour != (0, 0, 0):
                    raise ValueError("masked pixel with a colour")
                pixels[y * width + x] = (0, 0, 0, 0) if hidden else colour + (255,)
            else:
                b, g, r, a = dib[pos + row * xor_stride + 4 * x:][:4]
                if bool(hidden) != (a == 0):
                    raise ValueError("AND mask disagrees with alpha")
                pixels[y * width + x] = (r, g, b, a)
    return width, height, bits, pixels


def check_ico(path):
    data = Path(path).read_bytes()
    reserved, kind, count = ICONDIR.unpack_from(data)
    if (reserved, kind) != (0, 1):
        sys.exit(f"{path}: not an icon file")
    print(f"{path}: {count} images")
    found = set()
    failed = False
    theme = Path(path).parent / "hicolor"
    for i in range(count):
        entry = ICONDIRENTRY.unpack_from(data, ICONDIR.size + i * ICONDIRENTRY.size)
        try:
            width, height, bits, pixels = decode_entry(data, entry)
        except ValueError as error:
            print(f"  entry {i}: {error}")
            failed = True
            continue
        found.add((width, bits))
        line = f"  {width}x{height} {bits:2}-bit {entry[6]:6} bytes at {entry[7]:6}"
        png = theme / f"{width}x{height}" / "apps" / "zerkavo.png"
        if png.exists():
            _, _, source = read_rgba(png)
            if bits == 32:
                expected = [p if p[3] else (0, 0, 0, 0) for p in source]
                same = pixels == expected
                line += ", matches the PNG" if same else ", DIFFERS from the PNG"
                failed |= not same
            else:
                shown = [p[3] >= OPAQUE for p in source]
                if shown != [p[3] == 255 for p in pixels]:
                    line += ", mask DIFFERS from the PNG's alpha"
                    failed = True
                else:
                    errors = [max(abs(a - b) for a, b in zip(p[:3], q[:3]))
                              for p, q, s in zip(pixels, source, shown) if s]
                    line += (f", {len(set(p for p in pixels))} colours, mask matches the PNG, "
                             f"colour error max {max(errors)} mean {sum(errors) / len(errors):.2f}")
        print(line)
    for size in (16, 24, 32, 48):
        for bits in (8, 32):
            if (size, bits) not in found:
                print(f"  missing {size}x{size} {bits}-bit")
                failed = True
    if failed:
        sys.exit(1)


def main(args):
    if len(args) == 2 and args[0] == "--check":
        check_ico(args[1])
    elif len(args) >= 2 and not args[0].startswith("-"):
        write_ico(args[0], args[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
