#pragma once

// Every feature of the window, made for it in the order of their groups in
// the drawing area's menu.

#include <memory>
#include <vector>

class TFeature;
class TMainForm;

std::vector<std::unique_ptr<TFeature>> MakeFeatures(TMainForm& form);
