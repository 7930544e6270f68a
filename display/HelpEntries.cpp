/*
 * Leaves the menu it is given as it was, adding no entries.
 */
#include "Main.h"

void TMainForm::AddHelpEntries(QMenu&) {}
