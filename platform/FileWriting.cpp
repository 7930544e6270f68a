#include "FileWriting.h"

#include "FileWritingCalls.h"
#include "FileWritingCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The descriptor a path such as /dev/stdout or /proc/self/fd/3 names, or -1.
// Such a path reaches what the descriptor is open on (a pipe, a terminal, a
// file the shell opened), which is written as it is.
int DescriptorNamed(const QByteArray& path) {
    static const QRegularExpression descriptorPath(
        QStringLiteral("^/(?:dev/fd|proc/self/fd|proc/thread-self/fd)/(\\d{1,9})$"));
    const QString clean = QDir::cleanPath(QFileInfo(QFile::decodeName(path)).absoluteFilePath());
    if (clean == QStringLiteral("/dev/stdout"))
        return STDOUT_FILENO;
    if (clean == QStringLiteral("/dev/stderr"))
        return STDERR_FILENO;
    if (const QRegularExpressionMatch match = descriptorPath.match(clean); match.hasMatch())
        return match.captured(1).toInt();
    return -1;
}

// Where a path leads through its symbolic links, also when the last of them
// leads to no file yet (which the write then makes). A loop of links is left
// for stat to report.
QByteArray FollowLinks(QByteArray path) {
    for (int hop = 0; hop < 40 && DescriptorNamed(path) < 0; ++hop) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), link, sizeof link);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof link))
            break;
        QByteArray to(link, length);
        path = to.startsWith('/') ? to : FolderOf(path) + '/' + to;
    }
    return path;
}

// What a path names and how it is written.
struct Target {
    enum class Kind { New, Regular, Stream, Refused };

    Kind How = Kind::Refused;
    QByteArray Path;           // after its links
    int Descriptor = -1;       // a stream given as an open descriptor
    QString Refusal;           // why nothing can be written there
    // Which file it is: the file's device and inode, or its folder's and its
    // name when it is not there yet.
    dev_t Device = 0;
    ino_t Inode = 0;
    QByteArray NewName;

    bool IsSameFileAs(const Target& other) const {
        return Device == other.Device && Inode == other.Inode && NewName == other.NewName;
    }
};

Target Refused(Target target, QString reason) {
    target.How = Target::Kind::Refused;
    target.Refusal = std::move(reason);
    return target;
}

Target FindTarget(const QString& given) {
    Target target;
    // Also a link of one's own to /dev/stdout reaches the descriptor.
    target.Path = FollowLinks(QFile::encodeName(given));
    target.Descriptor = DescriptorNamed(target.Path);
    struct stat status {};
    if (::stat(target.Path.constData(), &status) != 0) {
        if (errno != ENOENT || target.Descriptor >= 0)
            return Refused(target, SystemReason(errno));
        struct stat folder {};
        if (::stat(FolderOf(target.Path).constData(), &folder) != 0)
            return Refused(target, SystemReason(errno));
        target.Device = folder.st_dev;
        target.Inode = folder.st_ino;
        target.NewName = NameOf(target.Path);
        target.How = Target::Kind::New;
        return target;
    }
    target.Device = status.st_dev;
    target.Inode = status.st_ino;
    if (target.Descriptor >= 0 || S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        target.How = Target::Kind::Stream;
        return target;
    }
    if (S_ISDIR(status.st_mode))
        return Refused(target, SystemReason(EISDIR));
    if (S_ISSOCK(status.st_mode))
        return Refused(target, QStringLiteral("Is a socket, not a file"));
    if (!S_ISREG(status.st_mode))
        return Refused(target, QStringLiteral("Is not a file"));
    // The rename would replace a file that its permissions keep from being
    // written, even for root.
    if ((status.st_mode & 0222) == 0)
        return Refused(target, QStringLiteral("Permission denied: the file is read-only"));
    if (::access(target.Path.constData(), W_OK) != 0)
        return Refused(target, SystemReason(errno));
    target.How = Target::Kind::Regular;
    return target;
}

QString WriteFully(TFileWritingCalls& calls, int fd, const QByteArray& contents) {
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = calls.Write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemReason(errno);
        }
        data += written;
        left -= written;
    }
    return {};
}

// A file descriptor that closes itself; Close() reports whether the data
// written through it really reached the file.
class FileDescriptor {
public:
    FileDescriptor(TFileWritingCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            calls_.Close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return calls_.Close(fd) == 0;
    }

private:
    TFileWritingCalls& calls_;
    int fd_;
};

// A hidden name beside the target that an interrupt removes. The name is
// short and fixed in length whatever the target's, so a target's name of up to
// the folder's limit still has room for it.
class HiddenName {
public:
    HiddenName() = default;
    ~HiddenName() { Forget(); }
    HiddenName(const HiddenName&) = delete;
    HiddenName& operator=(const HiddenName&) = delete;

    // Remembered before the file is made, so an interrupt just after finds it.
    void Take(QByteArray path) {
        Forget();
        path_ = std::move(path);
        place_ = RememberTemporary(path_.constData());
    }
    void Forget() {
        ForgetTemporary(place_);
        place_ = -1;
        path_.clear();
    }
    const QByteArray& Path() const { return path_; }
    bool IsEmpty() const { return path_.isEmpty(); }

private:
    QByteArray path_;
    int place_ = -1;
};

// Creates a new file of a name not yet taken in `folder`. Its permissions are
// the umask's, as any new file's.
int CreateUniqueFile(TFileWritingCalls& calls, const QByteArray& folder, HiddenName& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        name.Take(folder + "/.zerthane-" + suffix.toLatin1());
        const int fd = calls.Open(name.Path().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        const int error = errno;
        name.Forget();
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// Makes the renames in a folder survive a power cut; a folder that cannot
// be synchronised has still been written.
void SyncFolder(TFileWritingCalls& calls, const QByteArray& folder) {
    const int fd = calls.Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    calls.Sync(fd);
    calls.Close(fd);
}

// A file written beside its place, not yet renamed into it. It removes
// itself unless it was put in place.
class PreparedFile {
public:
    PreparedFile(TFileWritingCalls& calls, QByteArray target) : calls_(calls), target_(std::move(target)) {}
    ~PreparedFile() {
        if (!temporary_.IsEmpty())
            calls_.Unlink(temporary_.Path().constData());
        if (!backup_.IsEmpty())
            calls_.Unlink(backup_.Path().constData());
    }
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // Writes the contents to a new file in the target's folder and makes sure
    // they are on the disk before anything is renamed. Returns the reason on failure.
    QString Write(const QByteArray& contents) {
        FileDescriptor file(calls_, CreateUniqueFile(calls_, Folder(), temporary_));
        if (file.Get() < 0)
            return SystemReason(errno);
        // The replacement keeps the permissions of the file it replaces.
        struct stat existing {};
        if (::stat(target_.constData(), &existing) == 0 && S_ISREG(existing.st_mode) &&
            calls_.ChangeMode(file.Get(), existing.st_mode & 07777) != 0)
            return SystemReason(errno);
        if (QString reason = WriteFully(calls_, file.Get(), contents); !reason.isEmpty())
            return reason;
        if (calls_.Sync(file.Get()) != 0 || !file.Close())
            return SystemReason(errno);
        return {};
    }

    // Keeps the file now at the target under another name, so it can be put
    // back. Nothing is kept when there is no file there.
    QString KeepExisting() {
        struct stat existing {};
        if (::stat(target_.constData(), &existing) != 0 || !S_ISREG(existing.st_mode))
            return {};
        backup_.Take(temporary_.Path() + ".old");
        if (calls_.Link(target_.constData(), backup_.Path().constData()) == 0)
            return {};
        const int error = errno;
        backup_.Forget();
        return error == ENOENT ? QString() : SystemReason(error);
    }

    QString PutInPlace() {
        if (calls_.Rename(temporary_.Path().constData(), target_.constData()) != 0)
            return SystemReason(errno);
        temporary_.Forget();
        placed_ = true;
        return {};
    }

    QByteArray Folder() const { return FolderOf(target_); }

    // Undoes PutInPlace: the kept file goes back, or the new one is removed.
    void TakeBack() {
        if (!placed_)
            return;
        if (!backup_.IsEmpty()) {
            if (calls_.Rename(backup_.Path().constData(), target_.constData()) == 0)
                backup_.Forget();
        } else {
            calls_.Unlink(target_.constData());
        }
        placed_ = false;
    }

private:
    TFileWritingCalls& calls_;
    QByteArray target_;
    HiddenName temporary_;  // empty once renamed into place
    HiddenName backup_;     // a second name of the file replaced
    bool placed_ = false;
};

// Writes into what cannot be replaced (a FIFO, a device, an open descriptor).
QString WriteIntoStream(TFileWritingCalls& calls, const Target& target, const QByteArray& contents) {
    const int fd = target.Descriptor >= 0 ? ::fcntl(target.Descriptor, F_DUPFD_CLOEXEC, 0)
                                          : calls.Open(target.Path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
    FileDescriptor stream(calls, fd);
    if (stream.Get() < 0)
        return SystemReason(errno);
    if (QString reason = WriteFully(calls, stream.Get(), contents); !reason.isEmpty())
        return reason;
    if (!stream.Close())
        return SystemReason(errno);
    return {};
}

}  // namespace

bool NameOneFile(const QString& first, const QString& second) {
    const Target one = FindTarget(first);
    const Target other = FindTarget(second);
    if (one.Device == 0 && one.Inode == 0 && other.Device == 0 && other.Inode == 0)
        return QDir::cleanPath(QFileInfo(first).absoluteFilePath()) == QDir::cleanPath(QFileInfo(second).absoluteFilePath());
    return one.IsSameFileAs(other);
}

QString WriteWholeFile(const QString& path, const QByteArray& contents) {
    return WriteAllOrNone({{path, contents}}).Reason;
}

TWriteFailure WriteAllOrNone(const std::vector<TFileToWrite>& files) {
    return WriteAllOrNone(files, SystemFileWritingCalls());
}

TWriteFailure WriteAllOrNone(const std::vector<TFileToWrite>& files, TFileWritingCalls& calls) {
    const int count = static_cast<int>(files.size());
    std::vector<Target> targets;
    for (int i = 0; i < count; ++i) {
        targets.push_back(FindTarget(files[i].Path));
        if (targets[i].How == Target::Kind::Refused)
            return {i, targets[i].Refusal};
        for (int j = 0; j < i; ++j)
            if (targets[j].IsSameFileAs(targets[i]))
                return {i, QStringLiteral("the same file is also written as %1").arg(files[j].Path)};
    }
    const TInterruptCleanup cleanup;
    std::vector<std::unique_ptr<PreparedFile>> prepared;
    std::vector<int> preparedIndex;
    for (int i = 0; i < count; ++i) {
        if (targets[i].How == Target::Kind::Stream)
            continue;
        prepared.push_back(std::make_unique<PreparedFile>(calls, targets[i].Path));
        preparedIndex.push_back(i);
        if (QString reason = prepared.back()->Write(files[i].Contents); !reason.isEmpty())
            return {i, reason};
    }
    // Streams take what they are given for good, so they come once every
    // other file is ready, and before any is put in place.
    for (int i = 0; i < count; ++i)
        if (targets[i].How == Target::Kind::Stream)
            if (QString reason = WriteIntoStream(calls, targets[i], files[i].Contents); !reason.isEmpty())
                return {i, reason};
    const int renames = static_cast<int>(prepared.size());
    // A single file needs no copy of the old one: its rename either happens or not.
    if (renames > 1)
        for (int i = 0; i < renames; ++i)
            if (QString reason = prepared[i]->KeepExisting(); !reason.isEmpty())
                return {preparedIndex[i], reason};
    for (int i = 0; i < renames; ++i)
        if (QString reason = prepared[i]->PutInPlace(); !reason.isEmpty()) {
            for (int j = i - 1; j >= 0; --j)
                prepared[j]->TakeBack();
            return {preparedIndex[i], reason};
        }
    for (const auto& file : prepared)
        SyncFolder(calls, file->Folder());
    return {};
}
