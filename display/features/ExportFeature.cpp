/*
 * Writes the shown picture, a handout or the state's data to a file, or puts the picture on the
 * clipboard. The three saves share one path: refuse with a message if there is nothing to save,
 * capture the content, ask for a name, write, and report a failure. What is saved is fixed before
 * the dialog opens, so a session that moves on meanwhile does not change it.
 */
#include "ExportFeature.h"

#include "DataExport.h"
#include "Export.h"
#include "FileWriting.h"
#include "FramePainter.h"
#include "HandoutFrame.h"
#include "FeatureHost.h"
#include "Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace {

const QString MessageTitle = QStringLiteral("Zerthane");

}  // namespace

void TExportFeature::AddEntries(QMenu& menu) {
    host_.AddEntry(menu, TCommandId::SaveImage, [this] { SaveImage(); });
    host_.AddEntry(menu, TCommandId::SaveHandout, [this] { SaveHandout(); });
    host_.AddEntry(menu, TCommandId::CopyImage, [this] { CopyImage(); });
    host_.AddEntry(menu, TCommandId::ExportData, [this] { ExportData(); });
}

void TExportFeature::SaveImage() {
    TDialogs& dialogs = host_.Dialogs();
    // The frame is null until the window is first shown, so that is tested before its image.
    if (!host_.Frame() || host_.Frame()->Image().isNull()) {
        dialogs.ShowMessage(MessageTitle, QString::fromUtf8(MessageText(TMessage::NoImageToSave)));
        return;
    }
    // Taken before the dialog: the picture is the one shown when the user asked.
    const QByteArray png = PngBytes(host_.Frame()->Image());
    // Empty bytes mean the encoding failed, which is told before the user is troubled for a name.
    if (png.isEmpty()) {
        dialogs.ShowMessage(MessageTitle, NoPictureText());
        return;
    }
    const QString path = dialogs.AskSavePath(QStringLiteral("Save Image"), QStringLiteral("zerthane.png"),
                                             QStringLiteral("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    // An empty reason means the file was written; anything else is the text to show.
    if (const QString reason = WriteWholeFile(path, png); !reason.isEmpty())
        dialogs.ShowMessage(MessageTitle, WriteFailureText(path, reason));
}

void TExportFeature::SaveHandout() {
    TDialogs& dialogs = host_.Dialogs();
    TSession& session = host_.Session;
    // Tests the area's size rather than the frame, since the handout is planned from the session
    // and needs no picture on screen.
    if (session.State.AreaWidth < 2 || session.State.AreaHeight < 3) {
        dialogs.ShowMessage(MessageTitle, QString::fromUtf8(MessageText(TMessage::NoImageToSave)));
        return;
    }
    // Planned before the dialog, from the instant last shown, as Save Image
    // takes the picture shown when the user asked.
    const TFramePlan plan = PlanHandoutFrame(session);
    const TPolyline potential = PlanPotential(session.State, plan.Palette);
    // As fine as Save Image: at the screen's device pixels.
    const double ratio = host_.Frame() ? host_.Frame()->DevicePixelRatio() : 1.0;
    // Unlike the other saves, encoding has to wait for this answer, because the name decides the
    // format; the plan and potential are already fixed.
    const QString path = dialogs.AskSavePath(QStringLiteral("Save Handout"), QStringLiteral("zerthane-handout.png"),
                                             QStringLiteral("PNG images (*.png);;SVG images (*.svg)"));
    if (path.isEmpty())
        return;
    // Only the name counts, not the filter picked in the dialog: "plot.SVG" gives SVG, while
    // "plot" without an ending gives PNG.
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const QByteArray contents =
        EncodedOrEmpty([&] { return svg ? FrameSvg(plan, potential) : PngBytes(FrameImage(plan, potential, ratio)); });
    if (contents.isEmpty()) {
        dialogs.ShowMessage(MessageTitle, NoPictureText());
        return;
    }
    if (const QString reason = WriteWholeFile(path, contents); !reason.isEmpty())
        dialogs.ShowMessage(MessageTitle, WriteFailureText(path, reason));
}

void TExportFeature::CopyImage() {
    // Without a picture this returns silently and leaves the clipboard as it was.
    if (!host_.Frame() || host_.Frame()->Image().isNull())
        return;
    // The deep copy gives the clipboard pixels of its own, apart from the frame's image.
    QApplication::clipboard()->setImage(host_.Frame()->Image().copy());
}

void TExportFeature::ExportData() {
    TDialogs& dialogs = host_.Dialogs();
    const TSession& session = host_.Session;
    if (!HasExportableState(session.State)) {
        dialogs.ShowMessage(MessageTitle, QString::fromUtf8(MessageText(TMessage::NoStateToExport)));
        return;
    }
    // The text is complete before the dialog opens, so its rows belong to the instant at which the
    // user asked.
    const QByteArray csv = QByteArray::fromStdString(
        DataCsv(session.State, session.Initial, session.Snapshot, session.MeasurementChain()));
    const QString path = dialogs.AskSavePath(QStringLiteral("Export Data"), QStringLiteral("zerthane.csv"),
                                             QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    if (const QString reason = WriteWholeFile(path, csv); !reason.isEmpty())
        dialogs.ShowMessage(MessageTitle, WriteFailureText(path, reason));
}
