#include "ui/widgets/packedpicture.h"

#include <algorithm>

namespace ui {

QImage unpackPicture(QByteArrayView packed)
{
    constexpr qsizetype kHeader = 8;
    if (packed.size() < kHeader || !packed.startsWith("VRLE"))
        return {};
    const auto* byte = reinterpret_cast<const uchar*>(packed.data());
    const int width = byte[4] | byte[5] << 8;
    const int height = byte[6] | byte[7] << 8;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // 32-bit rows have no padding: the pixels are one array.
    auto* pixel = reinterpret_cast<QRgb*>(picture.bits());
    const qsizetype count = qsizetype(width) * height;
    const uchar* at = byte + kHeader;
    const uchar* const end = byte + packed.size();
    qsizetype done = 0;
    while (done < count) {
        if (at == end)
            return {};
        const int token = *at++;
        const bool run = token >= 0x80;
        const qsizetype pixels = run ? token - 0x80 + 2 : token + 1;
        const qsizetype bytes = run ? 3 : 3 * pixels;
        if (pixels > count - done || bytes > end - at)
            return {};
        if (run) {
            std::fill_n(pixel + done, pixels, qRgb(at[0], at[1], at[2]));
        } else {
            for (qsizetype i = 0; i < pixels; ++i)
                pixel[done + i] = qRgb(at[3 * i], at[3 * i + 1], at[3 * i + 2]);
        }
        done += pixels;
        at += bytes;
    }
    return at == end ? picture : QImage();
}

} // namespace ui
