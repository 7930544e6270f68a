#include "AnnouncementFeature.h"

#include "Announcement.h"
#include "Main.h"
#include "StateNews.h"

TAnnouncementFeature::TAnnouncementFeature(TMainForm& form) : form_(form) { form_.Session.AddListener(*this); }

TAnnouncementFeature::~TAnnouncementFeature() { form_.Session.RemoveListener(*this); }

void TAnnouncementFeature::PacketReleased() {
    // A measurement's outcome is told next, by itself.
    const std::string news = ReleaseNewsText(form_.Session);
    if (!news.empty())
        Announce(form_, QString::fromStdString(news));
}

void TAnnouncementFeature::MeasurementChanged() {
    const std::string& line = form_.Session.MeasurementLine();
    if (line.empty())
        return;
    // An outcome begins with what was found; a refusal says why in words of its own.
    const QString text = QString::fromStdString(line);
    const bool outcome = text.startsWith(QStringLiteral("E = ")) || text.startsWith(QStringLiteral("x = "));
    Announce(form_, outcome ? QStringLiteral("Measured ") + text : text);
}

void TAnnouncementFeature::TimeChanged() {
    Announce(form_,
               QStringLiteral("t = %1 s").arg(QString::number(form_.Session.State.SimTime.load(), 'f', 3)));
}
