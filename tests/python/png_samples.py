# The samples of an 8-bit grayscale PNG as the program writes its layer pictures,
# without a library beyond the standard one.
import struct
import zlib

import numpy as np


def _unfilter(kind, row, previous):
    out = bytearray(row)
    for i in range(len(out)):
        left = out[i - 1] if i else 0
        up = previous[i]
        corner = previous[i - 1] if i else 0
        if kind == 1:
            out[i] = (out[i] + left) & 0xFF
        elif kind == 2:
            out[i] = (out[i] + up) & 0xFF
        elif kind == 3:
            out[i] = (out[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
            out[i] = (out[i] + predictor) & 0xFF
    return out


def read_gray8(path):
    """The picture's samples as a [rows, columns] uint8 array, the top row first."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 0, 0), path
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(width)
    for y in range(height):
        start = y * (width + 1)
        kind = raw[start]
        line = raw[start + 1:start + 1 + width]
        previous = _unfilter(kind, line, previous) if kind else bytearray(line)
        rows.append(bytes(previous))
    return np.frombuffer(b"".join(rows), dtype=np.uint8).reshape(height, width)
