/*
 * Converts the engine's initial-state text from UTF-8 to a QString.
 */
#include "StateDescription.h"

#include "StateNews.h"

QString DescribeInitialState(const TSession& session) { return QString::fromStdString(InitialStateText(session)); }
