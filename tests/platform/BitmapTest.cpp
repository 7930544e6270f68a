/*
 * Draws on small TBitmap pictures and reads the result back pixel by pixel. Sized gives a bitmap
 * its logical size and At reads one device pixel of its image, so the two coordinate systems agree
 * only at a device pixel ratio of 1. The early tests work at that ratio and cover copying, pens,
 * text, an empty picture, clipping and drawing through a QPainter. The later ones raise the ratio
 * and scale the expected positions to match. The last test repeats assign, draw and compare over
 * many rounds, carrying the previous frame along to check the reported changes against it.
 */
#include "Bitmap.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);

// The mask drops the alpha byte, so the expected colours are masked the same way and black reads
// as 0. The coordinates are device pixels: at a ratio of 2, logical (1, 1) is read at (2, 2) to
// (3, 3).
QRgb At(const TBitmap& bitmap, int x, int y) { return bitmap.Image().pixel(x, y) & 0xFFFFFF; }

TBitmap& Sized(TBitmap& bitmap, int width, int height) {
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    return bitmap;
}

}  // namespace

TEST(Bitmap, SettingsSurviveCopiesAndResizes) {
    TBitmap back, frame;
    Sized(back, 20, 10);
    back.BrushColor = Blue;
    back.FillRect(QRect(0, 0, 20, 10));
    frame.PenColor = Yellow;
    frame.PenWidth = 2;
    frame.BrushColor = Qt::black;

    // The frame's pen and brush are set before this call and differ from the source's, so a copy
    // that carried settings along with the pixels would show below.
    frame.Assign(back);
    EXPECT_EQ(frame.Width(), 20);
    EXPECT_EQ(frame.Height(), 10);
    EXPECT_EQ(At(frame, 19, 9), Blue.rgb() & 0xFFFFFF) << "pixels are copied";
    EXPECT_EQ(frame.PenColor, Yellow) << "the copy keeps its own pen";
    EXPECT_EQ(frame.PenWidth, 2);
    EXPECT_EQ(frame.BrushColor, QColor(Qt::black));

    frame.SetWidth(30);
    EXPECT_EQ(frame.PenColor, Yellow);
    EXPECT_EQ(At(frame, 5, 5), Blue.rgb() & 0xFFFFFF) << "a resize keeps what fits";
    EXPECT_EQ(At(back, 5, 5), Blue.rgb() & 0xFFFFFF) << "the source is not touched";
}

TEST(Bitmap, PensDrawDottedAndTwoPixelLines) {
    TBitmap bitmap;
    Sized(bitmap, 40, 10);
    bitmap.BrushColor = Qt::black;
    bitmap.FillRect(QRect(0, 0, 40, 10));

    bitmap.PenColor = Blue;
    bitmap.PenStyle = TPenStyle::Dot;
    bitmap.MoveTo(0, 2);
    bitmap.LineTo(39, 2);
    int lit = 0;
    // The exact number of lit pixels depends on the dash pattern, so the bounds only rule out a
    // solid line (40 lit) and an almost empty one.
    for (int x = 0; x < 40; ++x)
        lit += At(bitmap, x, 2) == (Blue.rgb() & 0xFFFFFF);
    EXPECT_GT(lit, 5) << "a dotted line shows dots";
    EXPECT_LT(lit, 35) << "with gaps between them";
    EXPECT_EQ(bitmap.PenPos(), QPoint(39, 2));

    bitmap.PenColor = Yellow;
    bitmap.PenStyle = TPenStyle::Solid;
    bitmap.PenWidth = 2;
    bitmap.MoveTo(0, 6);
    bitmap.LineTo(39, 6);
    int rows = 0;
    // The scan reaches two rows to either side of y = 6, so the pen may cover rows 5 and 6 or rows
    // 6 and 7, but a third row would be counted.
    for (int y = 4; y <= 8; ++y)
        rows += At(bitmap, 20, y) == (Yellow.rgb() & 0xFFFFFF);
    EXPECT_EQ(rows, 2) << "a 2-px pen covers two rows";
}

TEST(Bitmap, TextIsOpaqueAndMeasured) {
    TBitmap bitmap;
    Sized(bitmap, 200, 40);
    bitmap.BrushColor = Blue;
    bitmap.FillRect(QRect(0, 0, 200, 40));
    bitmap.BrushColor = Qt::black;
    bitmap.FontColor = Yellow;
    const QString text = QStringLiteral("Wide text");
    const int width = bitmap.TextWidth(text);
    const int height = bitmap.TextHeight(text);
    EXPECT_GT(width, 20);
    EXPECT_GE(height, 11) << "the 11-px dialog font";
    bitmap.TextOut(10, 5, text);
    EXPECT_EQ(At(bitmap, 10, 5), 0u) << "the box behind the text takes the brush colour";
    EXPECT_EQ(At(bitmap, 10 + width - 1, 5 + height - 1), 0u);
    // The box spans columns 10 to 10 + width - 1; this column is the second one past it and must
    // still show the blue fill.
    EXPECT_EQ(At(bitmap, 10 + width + 1, 5), Blue.rgb() & 0xFFFFFF) << "nothing beyond the box";
    int yellow = 0;
    // Smoothed edges blend yellow into black, so only nearly full yellow counts. The blue surround
    // has no red or green and cannot be counted.
    for (int x = 10; x < 10 + width; ++x)
        for (int y = 5; y < 5 + height; ++y)
            yellow += qRed(At(bitmap, x, y)) > 200 && qGreen(At(bitmap, x, y)) > 200;
    EXPECT_GT(yellow, 10) << "the letters are drawn in the font colour";
}

TEST(Bitmap, EmptyBitmapDrawsNothingAndKeepsItsSize) {
    TBitmap bitmap;
    // With a width of 0 there are no pixels to draw on, yet the height must be remembered:
    // widening to 8 further down has to give 8 × 348.
    Sized(bitmap, 0, 348);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 348);
    bitmap.FillRect(QRect(0, 0, 10, 10));
    bitmap.MoveTo(0, 0);
    bitmap.LineTo(5, 5);
    bitmap.SetPixel(0, 0, Yellow);
    bitmap.TextOut(0, 0, QStringLiteral("x"));
    bitmap.SetWidth(8);
    EXPECT_EQ(bitmap.Image().size(), QSize(8, 348)) << "widening again restores a full picture";
    EXPECT_EQ(At(bitmap, 7, 347), 0u);
}

TEST(Bitmap, PixelsOutsideAreClipped) {
    TBitmap bitmap;
    Sized(bitmap, 4, 4);
    // Valid columns are 0 to 3, so -1 and 4 are the nearest misses on either side.
    bitmap.SetPixel(-1, 2, Yellow);
    bitmap.SetPixel(4, 2, Yellow);
    bitmap.SetPixel(1, 2, Yellow);
    EXPECT_EQ(At(bitmap, 1, 2), Yellow.rgb() & 0xFFFFFF);
    bitmap.PenColor = Yellow;
    bitmap.MoveTo(-100000, -100000);
    bitmap.LineTo(100000, 100000);  // far outside: clipped, not a crash
    EXPECT_EQ(At(bitmap, 2, 2), Yellow.rgb() & 0xFFFFFF);
}

TEST(Bitmap, DrawsOntoAnotherCanvas) {
    TBitmap bitmap;
    Sized(bitmap, 3, 3);
    bitmap.SetPixel(2, 2, Yellow);
    QImage target(5, 5, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The block ends the painter before the target's pixels are read. The offset (1, 1) moves
        // the bitmap's pixel (2, 2) to (3, 3) and its black corner to (1, 1), while (0, 0) stays
        // white.
        QPainter painter(&target);
        bitmap.DrawOnto(painter, 1, 1);
    }
    EXPECT_EQ(target.pixel(3, 3) & 0xFFFFFF, Yellow.rgb() & 0xFFFFFF);
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// At a device pixel ratio of 2 the picture holds 2 × 2 device pixels per
// logical one and lines, text and fills are drawn at that finer grain, not
// as blocks: a shallow line's rows step one device pixel at a time.
TEST(Bitmap, AtTwiceTheDevicePixelsEverythingIsDrawnAtTheFinerGrain) {
    TBitmap bitmap;
    bitmap.SetDevicePixelRatio(2.0);
    Sized(bitmap, 40, 24);
    EXPECT_EQ(bitmap.Width(), 40) << "sizes stay logical";
    EXPECT_EQ(bitmap.Image().size(), QSize(80, 48));
    EXPECT_EQ(bitmap.Image().devicePixelRatio(), 2.0);
    bitmap.BrushColor = Qt::black;
    bitmap.FillRect(QRect(0, 0, 40, 24));

    bitmap.PenColor = Yellow;
    bitmap.PenWidth = 2;
    bitmap.MoveTo(2, 2);
    bitmap.LineTo(32, 12);  // a third of a row per column
    // A copy of the image as it is now: the drawing further down does not alter it.
    const QImage image = bitmap.Image();
    const auto topYellow = [&image](int column) {
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(column, y) & 0xFFFFFF) == (Yellow.rgb() & 0xFFFFFF))
                return y;
        return -1;
    };
    int oddRows = 0;
    // The line runs over device columns 4 to 64, so this range stays clear of its ends. Drawn as 2
    // × 2 blocks, its top edge would step two rows at a time and stay on even rows, leaving
    // oddRows at 0.
    for (int column = 8; column < 60; ++column) {
        const int step = topYellow(column + 1) - topYellow(column);
        EXPECT_TRUE(step == 0 || step == 1) << "column " << column << " steps " << step;
        oddRows += topYellow(column) % 2;
    }
    EXPECT_GT(oddRows, 10) << "rows between the logical ones are used";

    // A one-pixel pen covers its logical row, two device rows thick.
    bitmap.PenColor = Blue;
    bitmap.PenWidth = 1;
    bitmap.MoveTo(0, 20);
    bitmap.LineTo(39, 20);
    const auto blue = [&bitmap](int x, int y) { return At(bitmap, x, y) == (Blue.rgb() & 0xFFFFFF); };
    // Logical row 20 is device rows 40 and 41; rows 39 and 42 are the neighbours that must stay
    // free of blue.
    EXPECT_TRUE(blue(0, 40) && blue(0, 41));
    for (int x = 0; x < 80; ++x)
        EXPECT_FALSE(blue(x, 39) || blue(x, 42)) << x;

    // A logical pixel is its 2 × 2 block.
    bitmap.SetPixel(1, 1, Yellow);
    for (int x : {2, 3})
        for (int y : {2, 3})
            EXPECT_EQ(At(bitmap, x, y), Yellow.rgb() & 0xFFFFFF);

    // A fill beneath another picture keeps that picture's pixels.
    TBitmap fill;
    fill.SetDevicePixelRatio(2.0);
    Sized(fill, 40, 24);
    fill.BrushColor = Yellow;
    // Logical rows 16 to 23 are device rows 32 to 47. Within them the blue line at row 40 is kept,
    // while row 38, black in the other picture, takes the fill.
    fill.FillRectBeneath(QRect(0, 16, 40, 8), bitmap);
    EXPECT_EQ(At(fill, 0, 40), Blue.rgb() & 0xFFFFFF);
    EXPECT_EQ(At(fill, 0, 38), Yellow.rgb() & 0xFFFFFF);
    EXPECT_EQ(At(fill, 0, 30), 0u) << "nothing outside the rectangle";

    // Letters are smoothed at device pixels: their 2 × 2 blocks are not all alike.
    TBitmap text;
    text.SetDevicePixelRatio(2.0);
    Sized(text, 100, 20);
    text.BrushColor = Qt::black;
    text.FontColor = Yellow;
    text.TextOut(2, 2, QStringLiteral("Wave 0.25 s"));
    const QImage letters = text.Image();
    int mixed = 0;
    for (int y = 0; y + 1 < letters.height(); y += 2)
        for (int x = 0; x + 1 < letters.width(); x += 2) {
            const QRgb p = letters.pixel(x, y);
            // A block counts when one of its pixels differs from its top left one. Text drawn at
            // logical size and then doubled would give 0.
            mixed += letters.pixel(x + 1, y) != p || letters.pixel(x, y + 1) != p || letters.pixel(x + 1, y + 1) != p;
        }
    EXPECT_GT(mixed, 20);
}

TEST(Bitmap, AFractionalRatioHoldsEveryLogicalPixelWhole) {
    TBitmap bitmap;
    Sized(bitmap, 409, 348);
    bitmap.SetDevicePixelRatio(1.5);
    // 409 × 1.5 is 613.5, so the width must go up to 614 to hold the last logical column; 348 ×
    // 1.5 is exactly 522.
    EXPECT_EQ(bitmap.Image().size(), QSize(614, 522));
    EXPECT_EQ(bitmap.Width(), 409);
    bitmap.SetDevicePixelRatio(1.0);
    EXPECT_EQ(bitmap.Image().size(), QSize(409, 348)) << "back at 1, one device pixel per logical one";
}

// A frame drawn over its background tick after tick: assigned again from the
// unchanged background it is the background exactly, whatever was drawn, and
// the changed region holds every pixel that differs from the frame before.
TEST(Bitmap, AssignedAgainFromItsSourceItIsTheSourceAndItsChangesAreAllInTheRegion) {
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        TBitmap back, other, frame;
        for (TBitmap* bitmap : {&back, &other, &frame}) {
            bitmap->SetDevicePixelRatio(ratio);
            Sized(*bitmap, 120, 80);
        }
        // A background of many colours, so a pixel put back from the wrong
        // place shows, with rows of black ground between them, where a fill
        // beneath it shows.
        for (int row = 0; row < 80; ++row) {
            back.BrushColor = row % 3 == 0 ? QColor(Qt::black) : QColor::fromHsv(row * 4 % 360, 200, 60 + row);
            back.FillRect(QRect(0, row, 120, 1));
        }
        other.BrushColor = Blue;
        other.FillRect(QRect(0, 0, 120, 80));
        frame.Assign(back);
        EXPECT_EQ(frame.TakeChangedRegion(), QRegion(0, 0, 120, 80)) << "all of it at first";

        // The fixed seed, started afresh for each ratio, repeats the same drawing, so a failing
        // round can be reproduced.
        std::mt19937 random(7);
        // Both ends are inclusive: for 120 the values run from -10 to 130, so some shapes lie
        // partly or wholly outside the picture.
        const auto coordinate = [&](int size) { return std::uniform_int_distribution(-10, size + 10)(random); };
        QImage before = frame.Image().copy();
        for (int round = 0; round < 60; ++round) {
            // Rounds 19, 39 and 59 take the blue picture instead, so the background itself changes
            // there and again in rounds 20 and 40; the region must cover those changes too.
            frame.Assign(round % 20 == 19 ? other : back);
            ASSERT_EQ(frame.Image(), (round % 20 == 19 ? other : back).Image()) << "round " << round;
            frame.PenColor = QColor::fromHsv(round * 37 % 360, 255, 255);
            frame.PenWidth = 1 + round % 3;
            frame.PenStyle = round % 4 == 0 ? TPenStyle::Dot : TPenStyle::Solid;
            frame.MoveTo(coordinate(120), coordinate(80));
            for (int i = 0; i < 6; ++i)
                frame.LineTo(coordinate(120), coordinate(80));
            frame.BrushColor = Qt::darkGray;
            frame.FontColor = Qt::white;
            frame.TextOut(coordinate(120), coordinate(80), QStringLiteral("t = 1.25 s ⟨E⟩ Wj"));
            // Width runs from 0 to 6 and height from 0 to 4, so some rectangles are empty, as in
            // rounds 5 and 7.
            frame.FillRect(QRect(coordinate(120), coordinate(80), round % 7, round % 5));
            frame.SetPixel(coordinate(120), coordinate(80), Yellow);
            frame.BrushColor = QColor::fromHsv(round * 53 % 360, 255, 200);
            frame.FillRectBeneath(QRect(coordinate(120), 0, 2, 80), back);

            // Taken after the whole round, so it must account for what the assignment put back as
            // well as for what was drawn since.
            const QRegion changed = frame.TakeChangedRegion();
            const QImage& after = frame.Image();
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x) {
                    if (after.pixel(x, y) != before.pixel(x, y)) {
                        // The region is in logical pixels, so the device position is divided by
                        // the ratio and truncated: at 1.5, device column 4 gives 2.67 and is
                        // looked up as 2.
                        ASSERT_TRUE(changed.contains(QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio))))
                            << "round " << round << ": device pixel (" << x << ", " << y << ") changed outside";
                    }
                }
            before = after.copy();
        }
        frame.SetWidth(100);
        EXPECT_EQ(frame.TakeChangedRegion(), QRegion(0, 0, 100, 80)) << "all of it after a new size";
    }
}
