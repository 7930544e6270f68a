#pragma once

// Writing what the window exports: the drawing area as PNG, and any file
// whole or not at all. The CSV text is the session's (DataExport.h), so the
// window's export and the batch mode write the same file.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <new>

// The image as PNG file contents, or empty when it could not be encoded. A
// PNG is never empty; what fails is memory, and an image that memory could
// not be found for is null.
QByteArray PngBytes(const QImage& image);

// Runs an encoder (PngBytes, FrameSvg, ChartSvg, ...); empty contents when
// memory ran out on the way.
template <class Encode>
QByteArray EncodedOrEmpty(Encode&& encode) {
    try {
        return encode();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// Why a picture's contents are empty, as the batch mode's line says it.
QString NoPictureReason();
// The same as the window's message says it.
QString NoPictureText();

// The text shown when a file cannot be written.
QString WriteFailureText(const QString& path, const QString& reason);
