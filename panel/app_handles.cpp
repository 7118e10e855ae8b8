/*
 * Defines the two process-wide handles that app_handles.h declares.
 */
#include "app_handles.h"

HINSTANCE appInstance;
HWND mainWindow;
