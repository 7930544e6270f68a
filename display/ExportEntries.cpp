/*
 * Fills the export menu and carries out its three entries: saving the picture, copying it and
 * exporting the data. Both saving entries first check that there is something to write, then fix
 * the bytes in memory, then ask for a path, and only then write. A failed write comes back as a
 * reason text and is shown to the user.
 */
#include "Main.h"

#include "Export.h"
#include "FileWriting.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

void TMainForm::AddExportEntries(QMenu& menu) {
    AddEntry(menu, QStringLiteral("Save Image…"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveImage(); });
    AddEntry(menu, QStringLiteral("Copy Image"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
             [this] { CopyImage(); });
    AddEntry(menu, QStringLiteral("Export Data…"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportData(); });
}

QString TMainForm::AskSavePathWithDialog(QWidget* parent, const QString& caption, const QString& suggested,
                                         const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void TMainForm::PresentMessageBox(QWidget* parent, const QString& title, const QString& text) {
    // A modal box runs its own event loop, so the worker's frames keep being drawn.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

const QString MessageTitle = QStringLiteral("Zerthane");

}  // namespace

void TMainForm::SaveImage() {
    if (!FrameBitmap || FrameBitmap->Image().isNull()) {
        PresentMessage(this, MessageTitle, QStringLiteral("The drawing area has no size: there is no image to save."));
        return;
    }
    // Taken before the dialog: the picture is the one shown when the user asked.
    const QByteArray png = PngBytes(FrameBitmap->Image());
    const QString path = AskSavePath(this, QStringLiteral("Save Image"), QStringLiteral("zerthane.png"),
                                     QStringLiteral("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    // An empty reason means the file was written; any other text goes into the message.
    if (const QString reason = WriteWholeFile(path, png); !reason.isEmpty())
        PresentMessage(this, MessageTitle, WriteFailureText(path, reason));
}

void TMainForm::CopyImage() {
    // Without a picture nothing happens and the clipboard keeps what it had.
    if (!FrameBitmap || FrameBitmap->Image().isNull())
        return;
    // A deep copy, so the clipboard shares no pixels with the bitmap that later frames are drawn
    // into.
    QApplication::clipboard()->setImage(FrameBitmap->Image().copy());
}

void TMainForm::ExportData() {
    if (!HasExportableState(State)) {
        PresentMessage(this, MessageTitle, QStringLiteral("Draw a packet first: there is no state to export."));
        return;
    }
    // Built before the dialog opens, so the file holds the state at the time of asking even if
    // newer snapshots arrive while the user picks a path.
    const QByteArray csv = DataCsv(State, Initial, Snapshot).toUtf8();
    const QString path = AskSavePath(this, QStringLiteral("Export Data"), QStringLiteral("zerthane.csv"),
                                     QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    if (const QString reason = WriteWholeFile(path, csv); !reason.isEmpty())
        PresentMessage(this, MessageTitle, WriteFailureText(path, reason));
}
