#include "BatchMode.h"

#include "Export.h"
#include "FaultReport.h"

#include <QCheckBox>
#include <QFile>
#include <QSaveFile>
#include <QScrollBar>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

int Fail(const QString& line) {
    std::fprintf(stderr, "zerthane: %s\n", line.toUtf8().constData());
    return 2;
}

// Faults the window would show in a box, kept for one stderr line instead.
class FaultCapture {
public:
    FaultCapture() {
        SetFaultBoxPresenter([this](QWidget*, const QString&, const QString& text) {
            if (first_.isEmpty())
                first_ = text;
        });
    }
    ~FaultCapture() { SetFaultBoxPresenter({}); }
    FaultCapture(const FaultCapture&) = delete;
    FaultCapture& operator=(const FaultCapture&) = delete;

    const QString& First() const { return first_; }

private:
    QString first_;
};

struct Output {
    const char* Option;
    QString Path;
    QByteArray Contents;
};

int FailToWrite(const Output& output, const QString& reason) {
    return Fail(QStringLiteral("--%1: could not write %2: %3").arg(QLatin1StringView(output.Option), output.Path, reason));
}

// Every file is opened and filled before any is committed, so a path that
// cannot be written leaves none of them.
int WriteAll(const std::vector<Output>& outputs) {
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const Output& output : outputs) {
        auto file = std::make_unique<QSaveFile>(output.Path);
        if (!file->open(QIODevice::WriteOnly) || file->write(output.Contents) != output.Contents.size())
            return FailToWrite(output, file->errorString());
        files.push_back(std::move(file));
    }
    std::vector<QString> made;  // files that did not exist before
    for (std::size_t i = 0; i < files.size(); ++i) {
        const bool existed = QFile::exists(outputs[i].Path);
        if (!files[i]->commit()) {
            for (const QString& path : made)
                QFile::remove(path);
            return FailToWrite(outputs[i], files[i]->errorString());
        }
        if (!existed)
            made.push_back(outputs[i].Path);
    }
    return 0;
}

}  // namespace

int RunBatch(const TBatchRequest& request) {
    FaultCapture faults;
    TMainForm form;
    // The offscreen platform shows nothing; elsewhere the window stays off screen too.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.resize(request.AreaWidth + TMainForm::PanelWidth, request.AreaHeight);
    // No worker plays: the picture is of the requested instant only.
    form.StopCheckBox->setChecked(true);
    form.show();
    if (form.PaintBox->width() != request.AreaWidth || form.PaintBox->height() != request.AreaHeight)
        return Fail(QStringLiteral("--size: the drawing area could not be made %1x%2")
                        .arg(request.AreaWidth)
                        .arg(request.AreaHeight));

    form.MassScroll->setValue(request.MassPosition);
    form.SpringScroll->setValue(request.SpringPosition);
    form.View = request.View;
    if (!faults.First().isEmpty())
        return Fail(faults.First());

    form.PaintBoxMouseDown(Qt::LeftButton, request.ReleaseX, request.ReleaseY);
    form.PaintBoxMouseUp(Qt::LeftButton, request.ReleaseX, request.ReleaseY);
    if (!faults.First().isEmpty())
        return Fail(QStringLiteral("--release: ") + faults.First());
    if (!HasExportableState(form.State))
        return Fail(QStringLiteral("--release: no packet could be made at %1,%2")
                        .arg(request.ReleaseX)
                        .arg(request.ReleaseY));

    form.State.SimTime = request.Time;
    RunHandler(&form, [&form] { form.ComposeFrame(); });
    if (!faults.First().isEmpty())
        return Fail(QStringLiteral("--time: ") + faults.First());

    std::vector<Output> outputs;
    if (!request.PngPath.isEmpty())
        outputs.push_back({"png", request.PngPath, PngBytes(form.FrameBitmap->Image())});
    if (!request.CsvPath.isEmpty())
        outputs.push_back({"csv", request.CsvPath, DataCsv(form.State, form.Initial, form.Snapshot).toUtf8()});
    return WriteAll(outputs);
}
