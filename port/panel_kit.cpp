/*
 * Converts UTF-8 text to Windows-1252 before storing it in a window element, and marks one
 * side-bar item as selected after clearing the menu's selection.
 */
#include "port/panel_kit.h"

#include <string>

#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/port_side_bar.h"
#include "ships/message_box.h"

void Panel_SetText(UiWindow* window, int32_t id, std::string_view utf8) {
    // A null window is skipped, so no conversion is done.
    if (window) MessageBox_SetText(window, id, Text_ToCp1252(utf8));
}

void Panel_SelectMenuItem(int32_t item) {
    UiWindow* sideBar = gScreenRootWindow;
    Port_ClearMenuSelection(sideBar);
    if (!sideBar) return;
    if (UiElement* element = Ui_FindElement(sideBar->firstElement, sideBar->elementCount, item, true))
        Ui_SetState2(element);
}
