#pragma once

// A sentence shown like a label that a keyboard reaches with Tab and a
// screen reader reads as text, word by word if asked: read-only, without a
// frame or scroll bars, as tall as its wrapped lines. Empty, it takes no
// room and is no tab stop.

#include <QTextEdit>

class TReadableText : public QTextEdit {
    Q_OBJECT

public:
    TReadableText(const QString& name, QWidget* parent);

    QString text() const;
    // Plain text. The same text again changes nothing and tells no screen
    // reader of a change.
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitHeight();
};
