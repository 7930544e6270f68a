#include "FeatureList.h"

#include "AnalysisFeature.h"
#include "AnalysisWindow.h"
#include "AnnouncementFeature.h"
#include "DragFeature.h"
#include "ExportFeature.h"
#include "HelpFeature.h"
#include "KeyboardDrawFeature.h"
#include "LessonFeature.h"
#include "LessonLayout.h"
#include "Main.h"
#include "MeasurementFeature.h"
#include "PlaneViewsFeature.h"
#include "SoundFeature.h"
#include "StateFeature.h"
#include "TimeFeature.h"
#include "ViewFeature.h"

std::vector<std::unique_ptr<TFeature>> MakeFeatures(TMainForm& form) {
    // The Analysis window and the lesson layout are the window's own panes
    // and arrangement: their features are given the means to make them.
    const auto analysisWindow = [&form] { return new TAnalysisWindow(form, form.Options().Clock); };
    const auto lessonLayout = [&form] { return std::make_unique<TLessonLayout>(form); };
    std::vector<std::unique_ptr<TFeature>> features;
    features.push_back(std::make_unique<TAnalysisFeature>(form, analysisWindow));
    features.push_back(std::make_unique<TLessonFeature>(form, lessonLayout));
    features.push_back(std::make_unique<TViewFeature>(form));
    // After the views: its entry goes into their submenu.
    features.push_back(std::make_unique<TPlaneViewsFeature>(form));
    features.push_back(std::make_unique<TTimeFeature>(form));
    features.push_back(std::make_unique<TStateFeature>(form));
    // Its entry stands in the states. group.
    features.push_back(std::make_unique<TKeyboardDrawFeature>(form));
    features.push_back(std::make_unique<TDragFeature>(form));
    features.push_back(std::make_unique<TMeasurementFeature>(form));
    features.push_back(std::make_unique<TExportFeature>(form));
    features.push_back(std::make_unique<TSoundFeature>(form));
    features.push_back(std::make_unique<THelpFeature>(form));
    features.push_back(std::make_unique<TAnnouncementFeature>(form));
    return features;
}
