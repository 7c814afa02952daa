#pragma once

// Gives the program's own controls, its message boxes and its main window the accessible
// interfaces screen readers read. Call once the application object exists and before the first
// widget is made; later calls do nothing.
void installAccessibleInterfaces();
