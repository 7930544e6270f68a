/*
 * Keeps a read-only text box as tall as its wrapped text. New text, a resize and a font change
 * each lead to FitHeight, which wraps the document at the viewport's width and fixes the widget's
 * height. Both size hints report that height, so it must be fitted before a layout asks for them.
 */
#include "ReadableText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cmath>

TReadableText::TReadableText(const QString& name, QWidget* parent) : QTextEdit(parent) {
    setAccessibleName(name);
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::NoFocus);  // a tab stop once it has something to say
    setTabChangesFocus(true);
    // The look of a label.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(WidgetWidth);
    // A margin would be added to the height FitHeight measures.
    document()->setDocumentMargin(0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FitHeight();
}

QString TReadableText::text() const { return toPlainText(); }

void TReadableText::setText(const QString& text) {
    if (text == toPlainText())
        return;
    setPlainText(text);
    setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    FitHeight();
}

QSize TReadableText::sizeHint() const { return {QTextEdit::sizeHint().width(), height()}; }

QSize TReadableText::minimumSizeHint() const {
    // No narrower than its longest word.
    int word = 0;
    for (const QString& w : toPlainText().split(u' ', Qt::SkipEmptyParts))
        word = std::max(word, fontMetrics().horizontalAdvance(w));
    return {word + 2 * frameWidth() + 4, height()};
}

void TReadableText::FitHeight() {
    document()->setTextWidth(viewport()->width());
    // Despite its name this is a height in pixels, rounded up so the last line is not cut: 33.2
    // gives 34.
    const int lines = std::max(1, static_cast<int>(std::ceil(document()->size().height())));
    const int height = toPlainText().isEmpty() ? 0 : lines + 2 * frameWidth();
    // A new height brings another resizeEvent and so another call here; that one finds both limits
    // already set and stops.
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
}

void TReadableText::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    // Larger text, such as a projector's, takes more lines, and taller ones.
    if (event->type() == QEvent::FontChange) {
        FitHeight();
        updateGeometry();
    }
}

void TReadableText::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    FitHeight();  // rewrapped at the new width
}
