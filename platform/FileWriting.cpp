#include "FileWriting.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A file descriptor that closes itself; Close() reports whether the data
// written through it really reached the file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Creates a new file of a name not yet taken in `folder`, from the target's
// name and a random suffix. Its permissions are the umask's, as any new file's.
int CreateUniqueFile(const QString& folder, const QString& name, QByteArray& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        path = QFile::encodeName(folder + QStringLiteral("/.") + name + u'.' + suffix);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the renames in a folder survive a power cut; a folder that cannot
// be synchronised has still been written.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A file written beside its place, not yet renamed into it. It removes
// itself unless it was put in place.
class PreparedFile {
public:
    explicit PreparedFile(QString target) : target_(std::move(target)) {}
    ~PreparedFile() {
        if (!temporary_.isEmpty())
            ::unlink(temporary_.constData());
        if (!backup_.isEmpty())
            ::unlink(backup_.constData());
    }
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // Writes the contents to a new file in the target's folder and makes sure
    // they are on the disk. Returns the reason on failure.
    QString Write(const QByteArray& contents) {
        const QFileInfo target(target_);
        QByteArray name;
        FileDescriptor file(CreateUniqueFile(target.absolutePath(), target.fileName(), name));
        if (file.Get() < 0)
            return SystemReason(errno);
        temporary_ = name;
        // The replacement keeps the permissions of the file it replaces.
        struct stat existing {};
        if (::stat(Target().constData(), &existing) == 0 && S_ISREG(existing.st_mode) &&
            ::fchmod(file.Get(), existing.st_mode & 07777) != 0)
            return SystemReason(errno);
        const char* data = contents.constData();
        qsizetype left = contents.size();
        while (left > 0) {
            const ssize_t written = ::write(file.Get(), data, static_cast<size_t>(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return SystemReason(errno);
            }
            data += written;
            left -= written;
        }
        if (::fsync(file.Get()) != 0 || !file.Close())
            return SystemReason(errno);
        return {};
    }

    // Keeps the file now at the target under another name, so it can be put
    // back. Nothing is kept when there is no file there.
    QString KeepExisting() {
        // Only a file can be replaced; anything else refuses the rename, which says why.
        struct stat existing {};
        if (::stat(Target().constData(), &existing) != 0 || !S_ISREG(existing.st_mode))
            return {};
        QByteArray name = temporary_ + ".old";
        if (::link(Target().constData(), name.constData()) == 0) {
            backup_ = name;
            return {};
        }
        if (errno == ENOENT)
            return {};
        return SystemReason(errno);
    }

    QString PutInPlace() {
        if (::rename(temporary_.constData(), Target().constData()) != 0)
            return SystemReason(errno);
        temporary_.clear();
        placed_ = true;
        return {};
    }

    QString Folder() const { return QFileInfo(target_).absolutePath(); }

    // Undoes PutInPlace: the kept file goes back, or the new one is removed.
    void TakeBack() {
        if (!placed_)
            return;
        if (!backup_.isEmpty()) {
            if (::rename(backup_.constData(), Target().constData()) == 0)
                backup_.clear();
        } else {
            ::unlink(Target().constData());
        }
        placed_ = false;
    }

private:
    QByteArray Target() const { return QFile::encodeName(target_); }

    QString target_;
    QByteArray temporary_;  // empty once renamed into place
    QByteArray backup_;     // a second name of the file replaced
    bool placed_ = false;
};

}  // namespace

QString ResolvedFilePath(const QString& path) {
    const QFileInfo file(path);
    if (file.exists()) {
        // Links are followed to the file they name.
        const QString canonical = file.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(file.absoluteFilePath());
    return folder + u'/' + file.fileName();
}

QString WriteWholeFile(const QString& path, const QByteArray& contents) {
    return WriteAllOrNone({{path, contents}}).Reason;
}

TWriteFailure WriteAllOrNone(const std::vector<TFileToWrite>& files) {
    const int count = static_cast<int>(files.size());
    std::vector<QString> targets;
    for (int i = 0; i < count; ++i) {
        // A symbolic link is written through, as an editor saving the file would.
        targets.push_back(ResolvedFilePath(files[i].Path));
        for (int j = 0; j < i; ++j)
            if (targets[j] == targets[i])
                return {i, QStringLiteral("the same file is also written as %1").arg(files[j].Path)};
    }
    std::vector<std::unique_ptr<PreparedFile>> prepared;
    for (int i = 0; i < count; ++i) {
        prepared.push_back(std::make_unique<PreparedFile>(targets[i]));
        if (QString reason = prepared.back()->Write(files[i].Contents); !reason.isEmpty())
            return {i, reason};
    }
    // A single file needs no copy of the old one: its rename either happens or not.
    if (count > 1)
        for (int i = 0; i < count; ++i)
            if (QString reason = prepared[i]->KeepExisting(); !reason.isEmpty())
                return {i, reason};
    for (int i = 0; i < count; ++i)
        if (QString reason = prepared[i]->PutInPlace(); !reason.isEmpty()) {
            for (int j = i - 1; j >= 0; --j)
                prepared[j]->TakeBack();
            return {i, reason};
        }
    for (const auto& file : prepared)
        SyncFolder(file->Folder());
    return {};
}
