#pragma once

// What a chart of the Analysis panes shows badly: texts cut short or outside it.

#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QStringList>

// Every text a chart draws (title, axis titles, tick labels, legend) that
// Qt Charts cut short, or that runs outside the view, with where it stands.
inline QStringList CutChartTexts(QChartView* view) {
    QStringList cut;
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        QString text;
        if (const auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (const auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = plain->text();
        else
            continue;
        if (text.isEmpty())
            continue;
        const QRectF at = item->sceneBoundingRect();
        if (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)) || !shown.contains(at))
            cut << QStringLiteral("%1: \"%2\" at %3,%4 %5×%6")
                       .arg(view->accessibleName(), text)
                       .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    }
    return cut;
}
