#pragma once

// Saving a chart of the Analysis window for a handout: each chart's own
// context menu (right click, or the Menu key while it has the focus) saves it
// as a PNG at twice its size, sharp on paper, or as an SVG, drawn as shown,
// dark on white.

#include <QByteArray>
#include <QString>

#include <functional>

class QChartView;
class TDialogs;

// The chart as a PNG of `scale` device pixels per pixel, with `caption`
// (what state, at what instant) on a line of its own below it, so a printed
// chart says what it shows; and as an SVG.
QByteArray ChartPng(QChartView& view, double scale = 2.0, const QString& caption = {});
QByteArray ChartSvg(QChartView& view, const QString& title);

// Gives `view` the context menu that saves it; `fileStem` names the file
// offered ("weights" gives "zerthane-weights.png"); `dialogs` asks where and
// tells of a failed write; `caption`, when given, says what the PNG shows.
void OfferChartSaving(QChartView& view, const QString& fileStem, std::function<TDialogs&()> dialogs,
                      std::function<QString()> caption = {});
