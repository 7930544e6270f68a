#include "AnnouncementFeature.h"

#include "FeatureHost.h"
#include "StateNews.h"

TAnnouncementFeature::TAnnouncementFeature(TFeatureHost& host) : host_(host) { host_.Session.AddListener(*this); }

TAnnouncementFeature::~TAnnouncementFeature() { host_.Session.RemoveListener(*this); }

void TAnnouncementFeature::PacketReleased() {
    // A measurement's outcome is told next, by itself.
    const std::string news = ReleaseNewsText(host_.Session);
    if (!news.empty())
        host_.Announce(QString::fromStdString(news));
}

void TAnnouncementFeature::MeasurementChanged() {
    const std::string& line = host_.Session.MeasurementLine();
    if (line.empty())
        return;
    // An outcome begins with what was found; a refusal says why in words of its own.
    const QString text = QString::fromStdString(line);
    const bool outcome = text.startsWith(QStringLiteral("E = ")) || text.startsWith(QStringLiteral("x = "));
    host_.Announce(outcome ? QStringLiteral("Measured ") + text : text);
}

void TAnnouncementFeature::TimeChanged() {
    host_.Announce(QString::fromStdString(TimeNewsText(host_.Session.State.SimTime.load())));
}
