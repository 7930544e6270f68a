/*
 * Makes the window's features around one shared host and hands the list, with its ownership, to
 * the caller. The order of the push_back calls is the order of the list, and MakeFeatureMenu walks
 * such a list from front to back, so moving a line here moves that feature's entries in the menu.
 */
#include "FeatureList.h"

#include "AnalysisFeature.h"
#include "AnnouncementFeature.h"
#include "DragFeature.h"
#include "ExportFeature.h"
#include "HelpFeature.h"
#include "KeyboardDrawFeature.h"
#include "LessonFeature.h"
#include "MeasurementFeature.h"
#include "PlaneViewsFeature.h"
#include "SoundFeature.h"
#include "StateFeature.h"
#include "TimeFeature.h"
#include "ViewFeature.h"
#include "WindowOptions.h"

std::vector<std::unique_ptr<TFeature>> MakeFeatures(TFeatureHost& host, TArrangeableWindow& window,
                                                    const TWindowOptions& options) {
    std::vector<std::unique_ptr<TFeature>> features;
    features.push_back(std::make_unique<TAnalysisFeature>(host, options.Clock));
    features.push_back(std::make_unique<TLessonFeature>(host, window, options.Clock));
    features.push_back(std::make_unique<TViewFeature>(host));
    // After the views: its entry goes into their submenu.
    features.push_back(std::make_unique<TPlaneViewsFeature>(host));
    features.push_back(std::make_unique<TTimeFeature>(host));
    // Keep this directly ahead of the keyboard drawing feature: MakeFeatureMenu knows a group only
    // by what came just before it.
    features.push_back(std::make_unique<TStateFeature>(host));
    // Its entry stands in the states. group.
    features.push_back(std::make_unique<TKeyboardDrawFeature>(host));
    features.push_back(std::make_unique<TDragFeature>(host));
    features.push_back(std::make_unique<TMeasurementFeature>(host));
    features.push_back(std::make_unique<TExportFeature>(host));
    features.push_back(std::make_unique<TSoundFeature>(host));
    features.push_back(std::make_unique<THelpFeature>(host));
    features.push_back(std::make_unique<TAnnouncementFeature>(host));
    return features;
}
