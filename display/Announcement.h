#pragma once

// Tells a screen reader, as speech, what just changed, wherever the focus is.
// Qt 6.4 has no announcement event, and its name- and description-change
// events reach AT-SPI without the new text (a screen reader then has nothing
// to say). A notification that shows is spoken with its name: the window
// holds an empty, zero-sized notification whose name becomes the news and
// which is shown again for each piece of news.

#include <QString>
#include <QWidget>

class TNewsNotice : public QWidget {
    Q_OBJECT

public:
    explicit TNewsNotice(QWidget* window);
};

// The news notice of `window`, made on first use.
TNewsNotice& NewsNoticeOf(QWidget& window);
void Announce(QWidget& window, const QString& news);

