#pragma once

// Opens the drawing area's menu from the keyboard wherever the focus is: the
// Menu key (which Qt turns into a context-menu event for the focused control)
// and Shift+F10. The scroll bars would otherwise answer the Menu key with
// their own scrolling menu.

class TMainForm;

void OpenMenuFromKeyboard(TMainForm& form);
