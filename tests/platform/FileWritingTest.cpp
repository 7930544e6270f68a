// Writing files whole: what a replaced file keeps, links, targets that are
// not files, long and read-only names, all or none when a later file cannot
// be put in place, and the order of the calls that makes a file durable.

#include "FileWriting.h"
#include "FileWritingCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
}

mode_t Permissions(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

// The kind of file at a path, not following a link (S_IFREG, S_IFIFO, ...), or 0.
mode_t Kind(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

// The real system calls, each written down by name as it is made (a file by
// its name in the folder, a descriptor by the name it was opened with); the
// rename to one name can be made to fail.
class RecordingCalls : public TFileWritingCalls {
public:
    std::vector<std::string> Log;
    std::string FailRenameTo;

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = real_.Open(path, flags, mode);
        if (fd >= 0)
            names_[fd] = Name(path);
        Log.push_back("open " + Name(path));
        return fd;
    }
    ssize_t Write(int fd, const char* data, size_t size) override {
        Log.push_back("write " + names_[fd]);
        return real_.Write(fd, data, size);
    }
    int Sync(int fd) override {
        Log.push_back("sync " + names_[fd]);
        return real_.Sync(fd);
    }
    int Close(int fd) override {
        Log.push_back("close " + names_[fd]);
        return real_.Close(fd);
    }
    int ChangeMode(int fd, mode_t mode) override { return real_.ChangeMode(fd, mode); }
    int Link(const char* existing, const char* name) override {
        Log.push_back("link " + Name(existing) + " " + Name(name));
        return real_.Link(existing, name);
    }
    int Rename(const char* from, const char* to) override {
        Log.push_back("rename " + Name(from) + " " + Name(to));
        if (Name(to) == FailRenameTo) {
            errno = EIO;
            return -1;
        }
        return real_.Rename(from, to);
    }
    int Unlink(const char* path) override {
        Log.push_back("unlink " + Name(path));
        return real_.Unlink(path);
    }

    // Where the first entry that starts with `start` is in the log, or -1.
    int Find(const std::string& start) const {
        for (std::size_t i = 0; i < Log.size(); ++i)
            if (Log[i].rfind(start, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }

private:
    static std::string Name(const char* path) { return QFileInfo(QFile::decodeName(path)).fileName().toStdString(); }

    TFileWritingCalls& real_ = SystemFileWritingCalls();
    std::map<int, std::string> names_;
};

}  // namespace

// The file is written beside its place with private permissions; once in
// place it has the replaced file's permissions, or the umask's for a new one.
TEST(FileWriting, AFileHasTheReplacedFilesPermissionsOrTheUmasks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString replaced = dir.filePath(QStringLiteral("replaced.csv"));
    Put(replaced, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(replaced).constData(), 0640), 0);
    EXPECT_EQ(WriteWholeFile(replaced, "new"), QString());
    EXPECT_EQ(Contents(replaced), "new");
    EXPECT_EQ(Permissions(replaced), 0640u);

    const mode_t mask = ::umask(022);
    const QString made = dir.filePath(QStringLiteral("made.csv"));
    EXPECT_EQ(WriteWholeFile(made, "new"), QString());
    ::umask(mask);
    EXPECT_EQ(Permissions(made), 0644u);
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("made.csv"), QStringLiteral("replaced.csv")}));
}

// A symbolic link is written through and stays a link; the link and its
// file named together are one file twice, and nothing is written.
TEST(FileWriting, ALinkIsWrittenThroughAndNamesOneFileWithItsTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.png"));
    const QString link = dir.filePath(QStringLiteral("link.png"));
    Put(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(WriteWholeFile(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Contents(target), "new");

    const TWriteFailure twice = WriteAllOrNone({{target, "first"}, {link, "second"}});
    EXPECT_EQ(twice.Index, 1);
    EXPECT_TRUE(twice.Reason.contains(target)) << twice.Reason.toStdString();
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("link.png"), QStringLiteral("target.png")}));
}

// When the last file cannot be put in place, the ones before it are taken
// back: a replaced file returns, a new one goes, and no temporary is left.
TEST(FileWriting, AFailureAfterSomeFilesAreInPlaceTakesThemBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString replaced = dir.filePath(QStringLiteral("replaced.png"));
    Put(replaced, "old");
    RecordingCalls calls;
    calls.FailRenameTo = "last.svg";
    const TWriteFailure failure = WriteAllOrNone({{replaced, "new"},
                                                  {dir.filePath(QStringLiteral("made.csv")), "new"},
                                                  {dir.filePath(QStringLiteral("last.svg")), "new"}},
                                                 calls);
    EXPECT_EQ(failure.Index, 2);
    EXPECT_EQ(failure.Reason, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(Contents(replaced), "old");
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("replaced.png")});
}

// Durability across a power cut cannot be seen from a test: the data reach
// the disk or not only when the machine stops. What can be seen is the order
// of the calls that gives it: each file's data are flushed (fsync) and the
// file closed before it is renamed over the old one, and the folder is
// flushed after the renames, so a cut leaves the old file or the whole new one.
TEST(FileWriting, EachFileIsFlushedBeforeItsRenameAndTheFolderAfter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Put(dir.filePath(QStringLiteral("a.png")), "old");
    RecordingCalls calls;
    ASSERT_FALSE(WriteAllOrNone({{dir.filePath(QStringLiteral("a.png")), "new"},
                                 {dir.filePath(QStringLiteral("b.csv")), "new"}},
                                calls)
                     .Failed());
    int lastRename = -1;
    for (const std::string target : {"a.png", "b.csv"}) {
        SCOPED_TRACE(target);
        int rename = -1;
        std::string temporary;
        for (std::size_t i = 0; i < calls.Log.size(); ++i) {
            const std::string& call = calls.Log[i];
            if (call.rfind("rename ", 0) == 0 && call.size() > target.size() &&
                call.compare(call.size() - target.size() - 1, std::string::npos, " " + target) == 0) {
                rename = static_cast<int>(i);
                temporary = call.substr(7, call.size() - 7 - target.size() - 1);
            }
        }
        ASSERT_GE(rename, 0);
        const int write = calls.Find("write " + temporary);
        const int sync = calls.Find("sync " + temporary);
        const int close = calls.Find("close " + temporary);
        EXPECT_GE(write, 0);
        EXPECT_GT(sync, write);
        EXPECT_GT(close, sync);
        EXPECT_GT(rename, close);
        lastRename = std::max(lastRename, rename);
    }
    const std::string folder = QFileInfo(dir.path()).fileName().toStdString();
    int folderSync = -1;
    for (std::size_t i = 0; i < calls.Log.size(); ++i)
        if (calls.Log[i] == "sync " + folder)
            folderSync = static_cast<int>(i);
    EXPECT_GT(folderSync, lastRename);
    EXPECT_EQ(Contents(dir.filePath(QStringLiteral("a.png"))), "new");
}

// What is not a regular file cannot be replaced: a FIFO and a device are
// written into, a folder and a socket refused, and nothing that was there is
// removed, also when another file of the same write fails.
TEST(FileWriting, ATargetThatIsNotAFileIsWrittenIntoOrRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    const QString socket = dir.filePath(QStringLiteral("socket"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socket);
    ASSERT_LT(static_cast<std::size_t>(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), static_cast<std::size_t>(socketName.size()));
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    // A reader waiting on the FIFO gets the contents. A second name lets the
    // test end the reader's wait, also when the FIFO's own name was replaced.
    const QString fifoAlso = dir.filePath(QStringLiteral("fifo-also"));
    ASSERT_EQ(::link(QFile::encodeName(fifo).constData(), QFile::encodeName(fifoAlso).constData()), 0);
    QByteArray read;
    std::atomic<bool> readerDone = false;
    std::thread reader([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        char buffer[64];
        for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            read.append(buffer, got);
        ::close(fd);
        readerDone = true;
    });
    const TWriteFailure intoFifo = WriteAllOrNone({{dir.filePath(QStringLiteral("a.png")), "picture"},
                                                   {fifo, "data through the pipe"}});
    while (!readerDone) {
        ::close(::open(QFile::encodeName(fifoAlso).constData(), O_WRONLY | O_NONBLOCK));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    QFile::remove(fifoAlso);
    EXPECT_FALSE(intoFifo.Failed()) << intoFifo.Reason.toStdString();
    EXPECT_EQ(read, "data through the pipe");
    EXPECT_EQ(Contents(dir.filePath(QStringLiteral("a.png"))), "picture");

    // The machine's own null and full devices, made again here: a fault that
    // replaced them must not break the machine.
    const QString null = dir.filePath(QStringLiteral("null"));
    const QString full = dir.filePath(QStringLiteral("full"));
    const bool devices = ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                         ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (devices) {
        EXPECT_EQ(WriteWholeFile(null, "nothing"), QString());
        EXPECT_EQ(WriteWholeFile(full, "too much"), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_EQ(Kind(null), S_IFCHR);
        EXPECT_EQ(Kind(full), S_IFCHR);
    } else {
        QFile::remove(null);
        std::cout << "no device nodes can be made here (needs root): the devices are not tried\n";
    }

    const struct {
        std::vector<TFileToWrite> files;
        int index;
        const char* reason;
    } refused[] = {
        {{{fifo, "nobody reads this"}, {folder, "data"}}, 1, "Is a directory"},
        {{{socket, "data"}}, 0, "Is a socket, not a file"},
    };
    for (const auto& c : refused) {
        const TWriteFailure failure = WriteAllOrNone(c.files);
        EXPECT_EQ(failure.Index, c.index) << c.reason;
        EXPECT_EQ(failure.Reason.toStdString(), c.reason);
    }
    ::close(listening);
    EXPECT_EQ(Kind(fifo), S_IFIFO);
    EXPECT_EQ(Kind(folder), S_IFDIR);
    EXPECT_EQ(Kind(socket), S_IFSOCK);
    EXPECT_TRUE(QDir(folder).isEmpty());
    QStringList expected{QStringLiteral("a.png"), QStringLiteral("fifo"), QStringLiteral("folder"),
                         QStringLiteral("socket")};
    if (devices)
        expected << QStringLiteral("full") << QStringLiteral("null");
    expected.sort();
    EXPECT_EQ(Entries(dir), expected);
}

// Names as long as the folder takes work, again and again; a read-only file
// is refused, not replaced; a hard link to a file is that file; a link to no
// file yet makes its target and stays a link.
TEST(FileWriting, LongReadOnlyLinkedAndDanglingNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const long longest = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GE(longest, 255);
    const QString first = dir.filePath(QString(255, u'a'));
    const QString second = dir.filePath(QString(250, u'b') + QStringLiteral(".csv"));
    for (const char* contents : {"one", "two"}) {
        const TWriteFailure failure = WriteAllOrNone({{first, contents}, {second, contents}});
        EXPECT_FALSE(failure.Failed()) << failure.Reason.toStdString();
        EXPECT_EQ(Contents(first), contents);
        EXPECT_EQ(Contents(second), contents);
    }
    EXPECT_EQ(Entries(dir).size(), 2);

    const QString readOnly = dir.filePath(QStringLiteral("read-only.png"));
    Put(readOnly, "kept");
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    EXPECT_EQ(WriteWholeFile(readOnly, "new").toStdString(), ::geteuid() == 0 ? "Permission denied: the file is read-only"
                                                                               : std::strerror(EACCES));
    EXPECT_EQ(Contents(readOnly), "kept");
    EXPECT_EQ(Permissions(readOnly), 0444u);

    const QString hard = dir.filePath(QStringLiteral("hard.png"));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(hard).constData()), 0);
    EXPECT_TRUE(NameOneFile(first, hard));
    EXPECT_FALSE(NameOneFile(first, second));
    EXPECT_TRUE(NameOneFile(dir.filePath(QStringLiteral("new.png")),
                            dir.path() + QStringLiteral("/./new.png")));
    EXPECT_EQ(WriteAllOrNone({{first, "one"}, {hard, "other"}}).Index, 1);
    EXPECT_EQ(Contents(hard), "two");

    const QString dangling = dir.filePath(QStringLiteral("dangling.png"));
    const QString made = dir.filePath(QStringLiteral("made.png"));
    ASSERT_EQ(::symlink("made.png", QFile::encodeName(dangling).constData()), 0);
    EXPECT_EQ(WriteWholeFile(dangling, "through"), QString());
    EXPECT_EQ(Kind(dangling), S_IFLNK);
    EXPECT_EQ(Contents(made), "through");
}
