#pragma once

// Every feature of the window, made for it in the order of their groups in
// the drawing area's menu.

#include <memory>
#include <vector>

class TArrangeableWindow;
class TFeature;
class TFeatureHost;
struct TWindowOptions;

// `window` is what the lesson layout arranges anew; `options` the clocks
// the window was made with.
std::vector<std::unique_ptr<TFeature>> MakeFeatures(TFeatureHost& host, TArrangeableWindow& window,
                                                    const TWindowOptions& options);
