#pragma once

#include <memory>

class AlertPlayer;
class QWidget;

// Application-wide settings that must be made before the application object exists.
void prepareApplication();

// The program's identity, look and accessibility for the application object; call right after
// creating it, before any window exists.
void configureApplication();

// Makes the game's window (TForm1), its alerts played by `alerts`, and shows it as the program
// starts: maximized, and activated where no window manager does that.
std::unique_ptr<QWidget> startGameWindow(AlertPlayer &alerts);
