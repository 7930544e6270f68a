#pragma once

// A shown main window at the design size, offscreen, with a hand-driven clock
// for its playback worker and a recorder in place of the modal fault box.

#include "FaultReport.h"
#include "ExportFeature.h"
#include "FaultSeam.h"
#include "Main.h"
#include "ServeUntil.h"
#include "TestSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

inline bool IsYellow(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 0; }
inline bool IsBlue(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 255; }

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).fileName().startsWith(SettingsFolder()))
            << "settings apart from the user's";
        SetFaultBoxPresenter([this](QWidget*, const QString&, const QString& text) { faults.push_back(text); });
        MakeForm();
        ASSERT_TRUE(form->FrameBitmap);
    }

    // Starts the program again, as a user does after quitting: a new window
    // from what the last one kept, on the test's clock unless `options` give
    // the worker another.
    void Restart(TWindowOptions options = {}) {
        form.reset();
        MakeForm(std::move(options));
        QApplication::processEvents();
    }

    void MakeForm(TWindowOptions options = {}) {
        if (!options.ConfigurePlayThread)
            options.ConfigurePlayThread = [this](TPlayThread& worker) {
                worker.Tick = [this] { return now.load(); };
                ++workersMade;
            };
        form = std::make_unique<TMainForm>(nullptr, std::move(options));
        form->show();
    }
    // The test's clock, in milliseconds, for what the window paces by its own.
    TWindowOptions OnTheTestsClock() {
        TWindowOptions options;
        options.Clock = [this] { return static_cast<qint64>(now.load()); };
        return options;
    }

    void TearDown() override {
        form.reset();
        DisarmFaults();
        SetFaultBoxPresenter({});
    }

    QImage Frame() const { return form->FrameBitmap->Image().copy(); }
    TExportFeature& Exports() const { return form->Feature<TExportFeature>(); }
    QImage Back() const { return form->BackBitmap->Image().copy(); }

    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(form->PaintBox, button, {}, QPoint(x, y));
    }
    void Move(int x, int y) { QTest::mouseMove(form->PaintBox, QPoint(x, y)); }
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(form->PaintBox, button, {}, QPoint(x, y));
    }

    // Topmost yellow row of a column, or -1.
    static int TopYellowRow(const QImage& image, int column) {
        for (int y = 0; y < image.height(); ++y)
            if (IsYellow(image.pixel(column, y)))
                return y;
        return -1;
    }
    // The 2-px stroke through `row` covers it and at most the row above.
    static bool PeakOnRow(const QImage& image, int column, int row) {
        const int top = TopYellowRow(image, column);
        return IsYellow(image.pixel(column, row)) && (top == row || top == row - 1);
    }
    // Yellow letters are smoothed: their pixels are yellow of any brightness.
    static int YellowishCount(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                count += qRed(p) > 80 && qRed(p) == qGreen(p) && qBlue(p) == 0;
            }
        return count;
    }
    static int YellowCount(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += IsYellow(image.pixel(x, y));
        return count;
    }

    // Lets the worker draw `count` more frames.
    bool ServeFrames(uint64_t count) {
        const uint64_t target = form->FramesDrawn + count;
        return ServeUntil([&] { return form->FramesDrawn >= target; });
    }

    std::unique_ptr<TMainForm> form;
    std::atomic<uint32_t> now{5000};
    int workersMade = 0;
    std::vector<QString> faults;
};
