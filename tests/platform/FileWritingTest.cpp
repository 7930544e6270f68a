// Writing files whole: what a replaced file keeps, links, and all or none
// when a later file cannot be put in place.

#include "FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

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
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const TWriteFailure failure = WriteAllOrNone({{replaced, "new"},
                                                  {dir.filePath(QStringLiteral("made.csv")), "new"},
                                                  {dir.filePath(QStringLiteral("folder")), "new"}});
    EXPECT_EQ(failure.Index, 2);
    EXPECT_EQ(failure.Reason, QStringLiteral("Is a directory"));
    EXPECT_EQ(Contents(replaced), "old");
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("folder"), QStringLiteral("replaced.png")}));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}
