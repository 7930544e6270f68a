// The window under a device scale factor (QT_SCALE_FACTOR, set by CTest for
// this executable): the layout stays in logical pixels, no control or caption
// is clipped, and the drawing still answers the mouse where it is pressed.

#include "WindowFixture.h"

#include <QStyle>
#include <QStyleOptionButton>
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

TEST_F(WindowTest, ScaledDrawingPutsThePreviewUnderThePointer) {
    // The bitmaps stay in logical pixels; the screen shows each one scaled.
    EXPECT_EQ(form->FrameBitmap->Width(), 408);
    EXPECT_EQ(form->FrameBitmap->Height(), 348);

    form->StopCheckBox->setChecked(true);
    Press(205, 247);
    ASSERT_TRUE(form->Session.State.Dragging);
    EXPECT_TRUE(PeakOnRow(Frame(), 205, 247)) << "the preview's peak sits on the pointer's row";
    Move(151, 120);
    EXPECT_TRUE(PeakOnRow(Frame(), 151, 120));

    // On screen: the grabbed drawing area has device pixels, the peak at the
    // same logical place.
    const QImage shown = form->PaintBox->grab().toImage();
    const double scale = RequestedScale();
    ASSERT_EQ(shown.size(), QSize(qRound(408 * scale), qRound(348 * scale)));
    const int column = static_cast<int>(151 * scale + scale / 2);
    int top = -1;
    for (int y = 0; y < shown.height() && top < 0; ++y)
        if (IsYellow(shown.pixel(column, y)))
            top = y;
    EXPECT_NEAR(top / scale, 119.5, 1.0) << "the peak shows on the pointer's row, scaled";

    Release(151, 120);
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_TRUE(PeakOnRow(Frame(), 151, 120));
}
