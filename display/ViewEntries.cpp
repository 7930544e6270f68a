#include "Main.h"

void TMainForm::AddViewEntries(QMenu&) {}
