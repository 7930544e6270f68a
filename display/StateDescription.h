#pragma once

// The engine's line on the state that plays, for the Qt widgets.

#include <QString>

class TSession;

QString DescribeInitialState(const TSession& session);
