#pragma once

// A picture shipped as its decoded pixels, run-length packed, so that start-up decodes no JPEG
// (the introduction's infographic: 12 million instructions through Qt's JPEG plug-in, a quarter
// of what the window adds to a bare Qt window's start-up; unpacked, under one million).
// assets/art/pack-picture.py writes the form from the pixels Qt's JPEG reader gives:
//   "VRLE", width and height (16 bits each, little-endian), then tokens up to width x height
//   pixels, row after row: a byte n below 128 and n + 1 pixels of 3 bytes (red, green, blue),
//   or a byte 128 + n and one pixel repeated n + 2 times.

#include <QByteArrayView>
#include <QImage>

namespace ui {

// The picture, opaque (QImage::Format_RGB32); a null image for bytes that hold none (a wrong
// start, a token running past the end, bytes left over).
QImage unpackPicture(QByteArrayView packed);

} // namespace ui
