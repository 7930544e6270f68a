/*
 * Checks how a failure inside a handler becomes a message. RunHandler catches what the handler
 * throws and passes an owner, caption and text to the presenter set beforehand; the tests install
 * one that records these instead of opening a box.
 */
#include "FaultReport.h"

#include "FloatingPointFault.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(FaultReport, FullStopIsAppendedAfterLettersOnly) {
    // The last character decides: '-' and '/' stand directly before and after '.' in ASCII, and
    // only '/' gets a stop. Empty text stays empty.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Floating point division by zero", "Floating point division by zero."},
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"Already ends.", "Already ends."},
        {"Ends in a dash -", "Ends in a dash -"},  // '-' sorts before '.'
        {"Ends in a slash /", "Ends in a slash /."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaultMessageText(QString::fromUtf8(c.text)).toStdString(), c.shown) << c.text;
}

TEST(FaultReport, FaultAbandonsTheHandlerReleasesTheMouseAndIsShown) {
    QWidget owner;
    owner.show();
    owner.grabMouse();
    QString caption, text;
    QWidget* shownOwner = nullptr;
    int boxes = 0;
    // The presenter holds references to this test's locals, so it must be reset before they go out
    // of scope.
    SetFaultBoxPresenter([&](QWidget* o, const QString& c, const QString& t) {
        shownOwner = o;
        caption = c;
        text = t;
        ++boxes;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "capture is released before the box shows";
    });

    bool reachedEnd = false;
    RunHandler(&owner, [&] {
        throw FloatingPointFault(FloatingPointFaultKind::DivisionByZero);
        reachedEnd = true;
    });
    // This handler does not throw, so the box count must stay at 1.
    RunHandler(&owner, [&] { reachedEnd = true; });
    SetFaultBoxPresenter({});

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(shownOwner, &owner);
    EXPECT_EQ(caption, QStringLiteral("Zerthane"));
    EXPECT_EQ(text, QStringLiteral("Floating point division by zero."));
    EXPECT_TRUE(reachedEnd) << "the next handler runs as usual";
}

// Memory running out in a handler is said in words, not as the library's name for it.
TEST(FaultReport, RunningOutOfMemoryIsSaidInWords) {
    QString text;
    SetFaultBoxPresenter([&](QWidget*, const QString&, const QString& t) { text = t; });
    // A null owner is accepted here, as no window is needed to report the failure.
    RunHandler(nullptr, [] { throw std::bad_alloc(); });
    SetFaultBoxPresenter({});
    EXPECT_EQ(text, QStringLiteral("There is not enough memory for this."));
}
