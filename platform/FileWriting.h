#pragma once

// Writing files whole or not at all. Each file is written to a temporary file
// beside it, every write, flush and close checked, and only then renamed into
// place, so a full disk or a failed write never leaves a cut-off file in place
// of a good one. Reasons are the system's own ("No space left on device").

#include <QByteArray>
#include <QString>

#include <vector>

// Writes the whole file or leaves the path as it was. Returns an empty string
// on success, else the reason it could not be written.
QString WriteWholeFile(const QString& path, const QByteArray& contents);

struct TFileToWrite {
    QString Path;
    QByteArray Contents;
};

// Which file could not be written and why; Index < 0 when every file was.
struct TWriteFailure {
    int Index = -1;
    QString Reason;

    bool Failed() const { return Index >= 0; }
};

// Writes every file or none: all are written beside their places first, and
// the files they replace are kept until the last one is in place, so a later
// failure puts the earlier ones back. Two entries naming the same file fail
// before anything is written. Only a crash or a power cut between the renames
// can leave some replaced and some not.
TWriteFailure WriteAllOrNone(const std::vector<TFileToWrite>& files);

// The absolute path of the file a path names, through symbolic links and
// "."/".." in its folder, so two spellings of one place compare equal.
QString ResolvedFilePath(const QString& path);
