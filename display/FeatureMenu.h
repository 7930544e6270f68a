#pragma once

// The drawing area's context menu, made of the features' entries.

#include "Commands.h"

#include <memory>
#include <vector>

class QMenu;
class QWidget;
class TFeature;

// The submenu of `menu` that the command table puts `memberOf` in.
QMenu* AddSubmenu(QMenu& menu, TCommandId memberOf);

// A menu of `owner` with each feature's entries in the features' order, a
// group a feature apart from the last by a separator, and every entry given
// a letter of its own.
QMenu* MakeFeatureMenu(QWidget& owner, const std::vector<std::unique_ptr<TFeature>>& features);
