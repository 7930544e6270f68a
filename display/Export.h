#pragma once

// Writing what the window exports: the drawing area as PNG, and any file
// whole or not at all. The CSV text is the session's (DataExport.h), so the
// window's export and the batch mode write the same file.

#include <QByteArray>
#include <QImage>
#include <QString>

// The image as PNG file contents.
QByteArray PngBytes(const QImage& image);

// The text shown when a file cannot be written.
QString WriteFailureText(const QString& path, const QString& reason);
