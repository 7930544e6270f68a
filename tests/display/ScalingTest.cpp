// The window under a device scale factor (QT_SCALE_FACTOR, set by CTest for
// this executable): the layout stays in logical pixels, no control or caption
// is clipped, the drawing is made at the screen's device pixels and still
// answers the mouse where it is pressed.

#include "WindowFixture.h"

#include "AnsweringDialogs.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

namespace {

double RequestedScale() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

QString TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return qobject_cast<QAbstractButton*>(w)->text();
}

// Where the style lays out a widget's caption at the widget's present size
// (a button's minimum width in the style's size hint is not a need of the text).
QRect TextRoom(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->contentsRect();
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = TextOf(w);
    const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    return w->style()->subElementRect(element, &option, w);
}

}  // namespace

TEST_F(WindowTest, RunsAtTheRequestedScaleFactor) {
    // Guards the other tests here against passing at 1x by mistake.
    EXPECT_GT(RequestedScale(), 1.0) << "run this suite with QT_SCALE_FACTOR set";
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), RequestedScale());
}

TEST_F(WindowTest, ScaledControlsLieInsideThePanelAndShowTheirWholeText) {
    EXPECT_EQ(form->size(), QSize(567, 348)) << "the design size is in logical pixels";
    EXPECT_EQ(form->Panel1->geometry(), QRect(408, 0, 159, 348));
    const QRect inside = form->Panel1->contentsRect();
    QWidget* const controls[] = {form->StopCheckBox, form->Label4, form->ResolutionScroll, form->Label1,
                                 form->PlaySpeedScroll, form->Label2, form->MassScroll, form->Label3,
                                 form->SpringScroll, form->Button1};
    for (QWidget* c : controls) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isVisible());
        EXPECT_TRUE(inside.contains(c->geometry())) << "inside the panel's frame";
        if (qobject_cast<QScrollBar*>(c))
            continue;  // no text; its size is the designed one
        const QRect room = TextRoom(c);
        const QSize text = c->fontMetrics().size(Qt::TextShowMnemonic, TextOf(c));
        EXPECT_GE(room.width(), text.width()) << "the whole caption fits across";
        EXPECT_GE(room.height(), text.height()) << "the whole caption fits top to bottom";
    }
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
            }
}

// The pictures hold the screen's device pixels; the mouse and the columns
// stay logical, so the preview's peak sits under the pointer at any scale.
TEST_F(WindowTest, ScaledDrawingPutsThePreviewUnderThePointer) {
    const double scale = RequestedScale();
    const QSize device(qRound(408 * scale), qRound(348 * scale));
    EXPECT_EQ(form->FrameBitmap->Width(), 408) << "sizes and columns stay logical";
    EXPECT_EQ(form->FrameBitmap->Height(), 348);
    EXPECT_EQ(form->Session.State.AreaWidth, 408);
    EXPECT_EQ(Frame().size(), device);
    EXPECT_EQ(Back().size(), device);

    // The top of the 2-px stroke through a logical row, in logical rows.
    const auto top = [scale](const QImage& image, int column) {
        return TopYellowRow(image, static_cast<int>(column * scale + scale / 2)) / scale;
    };
    form->StopCheckBox->setChecked(true);
    Press(205, 247);
    ASSERT_TRUE(form->Session.State.Dragging);
    const auto onRow = [&top, this](int column, int row) {
        const double t = top(Frame(), column);
        return t >= row - 1 && t <= row;
    };
    EXPECT_TRUE(onRow(205, 247)) << "the preview's peak sits on the pointer's row";
    Move(151, 120);
    EXPECT_TRUE(onRow(151, 120));

    // On screen the device pixels are shown one for one.
    const QImage shown = form->PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), device);
    EXPECT_TRUE(shown == Frame().convertToFormat(QImage::Format_RGB32)) << "no stretching between frame and screen";

    Release(151, 120);
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_TRUE(onRow(151, 120));
}

// Sharp at the device's grain: the curve's flanks and the letters of the
// prompt are not logical pixels blown up to blocks.
TEST_F(WindowTest, ScaledCurvesAndTextAreDrawnAtDevicePixels) {
    const int scale = qRound(RequestedScale());
    ASSERT_GE(scale, 2);
    const auto mixedBlocks = [scale](const QImage& image, const QRect& logical) {
        int mixed = 0;
        for (int y = logical.top(); y <= logical.bottom(); ++y)
            for (int x = logical.left(); x <= logical.right(); ++x) {
                const QRgb p = image.pixel(x * scale, y * scale);
                bool same = true;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        same &= image.pixel(x * scale + dx, y * scale + dy) == p;
                mixed += !same;
            }
        return mixed;
    };
    const QRect area(0, 0, 408, 348);
    EXPECT_GT(mixedBlocks(Frame(), area), 50) << "the prompt's letters";

    form->StopCheckBox->setChecked(true);
    Press(204, 150);
    Release(204, 150);
    const QImage frame = Frame();
    EXPECT_GT(mixedBlocks(frame, area), 20) << "the curve's slopes";
    // Down a steep flank the top row of the stroke moves one device row
    // at a time somewhere, which blocks could not do.
    int odd = 0;
    for (int x = 0; x < frame.width(); ++x)
        if (const int row = TopYellowRow(frame, x); row > 0)
            odd += row % scale != 0;
    EXPECT_GT(odd, 10);
}

// Save Image writes the picture as shown: its device pixels.
TEST_F(WindowTest, ScaledSaveImageWritesTheDevicePixels) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("frame.png"));
    auto dialogs = std::make_unique<TAnsweringDialogs>();
    dialogs->SavePath = [&path] { return path; };
    form->SetDialogs(std::move(dialogs));
    Press(204, 150);
    Release(204, 150);
    Exports().SaveImage();
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(qRound(408 * RequestedScale()), qRound(348 * RequestedScale())));
    EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == Frame().convertToFormat(QImage::Format_RGB32));
}

// A handout is as fine as Save Image: drawn at the screen's device pixels,
// not its logical ones.
TEST_F(WindowTest, ScaledSaveHandoutIsAsLargeAsSaveImage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("handout.png"));
    auto dialogs = std::make_unique<TAnsweringDialogs>();
    dialogs->SavePath = [&path] { return path; };
    form->SetDialogs(std::move(dialogs));
    Press(204, 150);
    Release(204, 150);
    Exports().SaveHandout();
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(qRound(408 * RequestedScale()), qRound(348 * RequestedScale())));
    EXPECT_EQ(saved.pixel(saved.width() / 2, saved.height() / 3) & 0xFFFFFF, 0xFFFFFFu) << "on white paper";
}
