/*
 * Encodes an image as PNG in memory and words the messages for a picture or a file that could not
 * be made.
 */
#include "Export.h"

#include <QBuffer>
#include <QImageWriter>

QByteArray PngBytes(const QImage& image) {
    if (image.isNull())
        return {};
    return EncodedOrEmpty([&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        // A failed write may leave part of a PNG in `bytes`, so a new empty array is returned
        // instead.
        if (!writer.write(image))
            return QByteArray();
        buffer.close();
        return bytes;
    });
}

QString NoPictureReason() { return QStringLiteral("not enough memory to make the picture"); }

QString NoPictureText() { return QStringLiteral("There is not enough memory to make the picture."); }

QString WriteFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("Could not write %1: %2").arg(path, reason);
}
