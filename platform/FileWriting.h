#pragma once

// Writing files whole or not at all. Each file is written to a temporary file
// beside it, every write, flush and close checked, and only then renamed into
// place, so a full disk or a failed write never leaves a cut-off file in place
// of a good one. A FIFO, a device or an open descriptor (/dev/stdout) is
// written into as it is, since it cannot be replaced; a folder, a socket or a
// read-only file is refused. Reasons are the system's own ("No space left on
// device").

#include <QByteArray>
#include <QString>

#include <vector>

class TFileWritingCalls;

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
// failure puts the earlier ones back. Two entries naming the same file, or a
// target that cannot take a file, fail before anything is written. What is
// written into a FIFO or a device cannot be taken back: those are written
// after the others are ready and before they are put in place. Only a crash,
// a SIGKILL or a power cut between the renames can leave some replaced and
// some not.
TWriteFailure WriteAllOrNone(const std::vector<TFileToWrite>& files);
// The same through other system calls, for a test that watches or fails them.
TWriteFailure WriteAllOrNone(const std::vector<TFileToWrite>& files, TFileWritingCalls& calls);

// True when two paths reach one file: through symbolic links, "."/"..", hard
// links and bind mounts alike (the device and inode are compared). A file not
// there yet is its folder's and its name.
bool NameOneFile(const QString& first, const QString& second);
