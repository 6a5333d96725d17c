#!/usr/bin/env python3
"""Packs a picture's pixels, as 8-bit RGB on standard input, into the program's run-length form,
read at start-up without a decoder (ui/widgets/packedpicture.h describes it).
Usage: pack-picture.py WIDTH HEIGHT < pixels.rgb > picture.vrle"""
import struct
import sys


def pack(width, height, rgb):
    pixels = [rgb[i:i + 3] for i in range(0, len(rgb), 3)]
    if len(pixels) != width * height:
        sys.exit(f"pack-picture: {len(pixels)} pixels, not {width} x {height}")
    out = bytearray(b"VRLE" + struct.pack("<HH", width, height))
    literal = []

    def flush():
        while literal:
            chunk = literal[:128]
            del literal[:128]
            out.append(len(chunk) - 1)
            for pixel in chunk:
                out.extend(pixel)

    i = 0
    while i < len(pixels):
        run = 1
        while i + run < len(pixels) and run < 129 and pixels[i + run] == pixels[i]:
            run += 1
        if run >= 2:
            flush()
            out.append(0x80 + run - 2)
            out.extend(pixels[i])
        else:
            literal.append(pixels[i])
        i += run
    flush()
    return bytes(out)


if __name__ == "__main__":
    sys.stdout.buffer.write(pack(int(sys.argv[1]), int(sys.argv[2]), sys.stdin.buffer.read()))
