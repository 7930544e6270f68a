#pragma once

// What the session does, told to a screen reader as speech (Announcement.h):
// a release with where the packet stands and how tall it is, a measurement's
// outcome, and the time after a step.

#include "Feature.h"
#include "Session.h"

class TFeatureHost;

class TAnnouncementFeature : public TFeature, private TSessionListener {
public:
    explicit TAnnouncementFeature(TFeatureHost& host);
    ~TAnnouncementFeature() override;

private:
    void PacketReleased() override;
    void MeasurementChanged() override;
    void TimeChanged() override;

    TFeatureHost& host_;
};
